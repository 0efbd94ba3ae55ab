// Unpacks arbitrary bytes as a compressed archive entry in both schemes. The unpacker must
// agree with a plain reading of the scheme: the same output when the data is sound, a
// failure with a reason (and no output) when a reference is cut off or reaches before the
// start of the output.
#include <cstdint>

#include "FuzzSupport.h"
#include "archive/Decompress.h"

namespace {

// Groups of a flag byte and up to eight tokens, lowest bit first: 1 a literal byte, 0 a
// two-byte reference copying (w & 15) + 1 + scheme bytes from (w >> 4) + 1 back.
// False where the data is not sound; out then holds what came before the fault.
bool UnpackPlainly(std::span<const std::uint8_t> in, int scheme, orvex::fuzzing::Bytes& out) {
    out.clear();
    std::size_t p = 0;
    while (p < in.size()) {
        const unsigned flags = in[p++];
        for (int bit = 0; bit < 8; ++bit) {
            if (bit > 0 && p >= in.size()) break;
            if (flags >> bit & 1u) {
                if (p < in.size()) out.push_back(in[p]);
                ++p;
                continue;
            }
            if (p + 2 > in.size()) return false;
            const unsigned word = in[p] | unsigned(in[p + 1]) << 8;
            p += 2;
            const std::size_t length = (word & 15u) + 1 + unsigned(scheme);
            const std::size_t distance = (word >> 4) + 1;
            if (distance > out.size()) return false;
            for (std::size_t k = 0; k < length; ++k) out.push_back(out[out.size() - distance]);
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    static orvex::fuzzing::Bytes plain;
    // The size an entry's header claims, taken from the input: often wrong, as it may be.
    const std::int64_t claimed = size > 1 ? std::int64_t(data[1]) * 97 : 0;
    for (int scheme : {1, 2}) {
        auto unpacked = orvex::Decompress(input, scheme, claimed);
        const bool sound = UnpackPlainly(input, scheme, plain);
        ORVEX_PROMISE(unpacked.ok() == sound);
        if (!unpacked.ok()) {
            ORVEX_PROMISE(!unpacked.error().empty());
            continue;
        }
        ORVEX_PROMISE(unpacked.value() == plain);
        // Read in blocks of 1024 bytes, and with a limit on the output taken from the input,
        // handed on in pieces or kept whole: the same output, or a refusal exactly when the
        // output passes the limit.
        orvex::MemorySource source(input);
        orvex::MemorySink blocks;
        const std::int64_t limit = size > 0 ? std::int64_t(data[0]) * 64 : 0;
        const orvex::Status limited =
            orvex::DecompressTo(source, 0, std::int64_t(size), scheme, blocks, limit, [] {});
        ORVEX_PROMISE(limited.ok() == (std::int64_t(plain.size()) <= limit));
        if (limited.ok()) {
            ORVEX_PROMISE(blocks.Bytes == plain);
        }
        auto whole =
            orvex::DecompressWhole(source, 0, std::int64_t(size), scheme, claimed, limit, [] {});
        ORVEX_PROMISE(whole.ok() == limited.ok());
        if (whole.ok()) {
            ORVEX_PROMISE(whole.value() == plain);
        }
        // Two input bytes give at most 16 + 1 + scheme output bytes.
        ORVEX_PROMISE(unpacked.value().size() <= (size / 2 + 1) * std::size_t(17 + scheme));
    }
    return 0;
}
