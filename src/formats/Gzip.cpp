/*
 * Packs and unpacks gzip data in memory with zlib. Gunzip inflates chunk by chunk under a size
 * limit and joins several members into one output; Gzip deflates everything in one call into a
 * buffer sized beforehand.
 */
#include "formats/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>

namespace orvex {

namespace {
// Adding 16 asks zlib for the gzip header and trailer instead of its own: 16 + 15 = 31.
constexpr int kGzipWindow = 16 + MAX_WBITS;  // zlib's window bits for the gzip wrapping
}  // namespace

Result<std::vector<std::uint8_t>> Gunzip(std::span<const std::uint8_t> packed,
                                         std::size_t largest) {
    using Bytes = std::vector<std::uint8_t>;
    // Zeroed allocator fields make zlib use its default allocator.
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindow) != Z_OK)
        return Result<Bytes>::Fail("the compressed font cannot be unpacked: out of memory");
    Bytes out;
    std::uint8_t chunk[16384];
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = uInt(std::min<std::size_t>(packed.size(), UINT_MAX));
    std::string failure;
    while (failure.empty()) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        const int status = inflate(&stream, Z_NO_FLUSH);
        // Only the filled part is taken: 40000 bytes arrive as 16384, 16384 and 7232.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Tested after each chunk, so the output passes the limit by at most one chunk.
        if (out.size() > largest)
            failure = "it unpacks to more than " + std::to_string(largest >> 20) +
                      " MiB, more than any font file";
        else if (status == Z_STREAM_END) {
            if (stream.avail_in == 0) break;
            // The reset keeps the input position, so the next round starts on the bytes left over.
            inflateReset(&stream);  // a further gzip member
        } else if (status != Z_OK)
            failure = status == Z_BUF_ERROR ? "the compressed data ends early"
                                            : "the compressed data is damaged";
    }
    inflateEnd(&stream);
    if (!failure.empty()) return Result<Bytes>::Fail(ErrorKind::BadData, failure);
    return out;
}

Result<std::vector<std::uint8_t>> Gzip(std::span<const std::uint8_t> bytes) {
    using Bytes = std::vector<std::uint8_t>;
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return Result<Bytes>::Fail("the font cannot be compressed: out of memory");
    // deflateBound gives the most a single finishing call can need, so no loop is required.
    Bytes out(deflateBound(&stream, uLong(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    // The count must be taken before the stream is ended.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) return Result<Bytes>::Fail("the font could not be compressed");
    return out;
}

}  // namespace orvex
