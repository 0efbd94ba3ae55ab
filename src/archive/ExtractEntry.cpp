/*
 * Turns an archive entry, a header followed by its stored bytes, into its contents, written to a
 * sink or returned as a vector. Both routes check that the data lies inside the archive, then
 * branch on the compression byte: 0 means a block copy, anything else goes to the decompressor
 * with the scheme that byte selects. The output limit is compared with the stored size for a plain
 * entry, but enforced during unpacking for a compressed one, whose final size is not known
 * beforehand. No state is kept between calls.
 */
#include "archive/ExtractEntry.h"

#include <string>

#include "archive/ArchiveLayout.h"

namespace orvex {

namespace {

// The entry's data, checked to lie inside the archive before anything is read or written.
Status CheckData(ByteSource& archive, std::int32_t entryOffset, std::int32_t storedSize) {
    // Negative values are refused first, then the sum is taken in 64 bits: an offset of 2147483647
    // plus any positive size would overflow 32 bits. Data ending exactly at the archive's end
    // passes.
    if (entryOffset < 0 || storedSize < 0 ||
        std::int64_t(entryOffset) + EntryHeader::kSize + storedSize > archive.Size())
        return Status::Fail("the entry's " + std::to_string(storedSize) + " bytes at offset " +
                            std::to_string(entryOffset) + " lie outside the archive");
    return {};
}

// A negative size passes here, so CheckData has to refuse it before or after.
Status StoredSizeFits(std::int32_t storedSize, std::int64_t maxOutput) {
    if (storedSize > maxOutput)
        return Status::Fail(ErrorKind::DoesNotFit, "the entry holds " + std::to_string(storedSize) +
                                                       " bytes, more than " +
                                                       std::to_string(maxOutput) + " bytes");
    return {};
}

void Run(const PendingEvents& pendingEvents) {
    if (pendingEvents) pendingEvents();
}

}  // namespace

Status CopyStoredEntry(ByteSource& archive, ByteSink& output, std::int32_t entryOffset,
                       std::int32_t storedSize, const PendingEvents& pendingEvents) {
    if (Status inside = CheckData(archive, entryOffset, storedSize); !inside) return inside;
    if (storedSize == 0) return {};
    // The copy itself runs pendingEvents only after a block, so the run before the first one
    // happens here. An empty entry has returned by now and runs none.
    Run(pendingEvents);
    return CopyBlocks(archive, std::int64_t(entryOffset) + EntryHeader::kSize, storedSize, output,
                      pendingEvents);
}

Status ExtractCompressedEntry(ByteSource& archive, ByteSink& output, std::int32_t entryOffset,
                              std::int32_t storedSize, std::uint8_t compressionByte,
                              const PendingEvents& pendingEvents, std::int64_t maxOutput) {
    if (Status inside = CheckData(archive, entryOffset, storedSize); !inside) return inside;
    if (storedSize == 0) return {};
    Run(pendingEvents);
    return DecompressTo(archive, std::int64_t(entryOffset) + EntryHeader::kSize, storedSize,
                        SchemeForCompressionByte(compressionByte), output, maxOutput,
                        pendingEvents);
}

Status ExtractEntry(ByteSource& archive, ByteSink& output, std::int32_t entryOffset,
                    std::int32_t storedSize, std::uint8_t compressionByte,
                    const PendingEvents& pendingEvents, std::int64_t maxOutput) {
    if (compressionByte == 0) {
        // CopyStoredEntry takes no limit, so it is applied here, before anything is written.
        if (Status fits = StoredSizeFits(storedSize, maxOutput); !fits) return fits;
        return CopyStoredEntry(archive, output, entryOffset, storedSize, pendingEvents);
    }
    return ExtractCompressedEntry(archive, output, entryOffset, storedSize, compressionByte,
                                  pendingEvents, maxOutput);
}

Result<std::vector<std::uint8_t>> ExtractEntryBytes(ByteSource& archive, const EntryLocation& entry,
                                                    std::int64_t expectedSize,
                                                    const PendingEvents& pendingEvents,
                                                    std::int64_t maxOutput) {
    const EntryHeader& header = entry.Header;
    // This must precede the reserve below, where a negative StoredSize would turn into a huge
    // unsigned count.
    if (Status inside = CheckData(archive, entry.Offset, header.StoredSize); !inside)
        return inside.failure();
    if (header.CompressionByte() == 0) {
        if (Status fits = StoredSizeFits(header.StoredSize, maxOutput); !fits)
            return fits.failure();
        MemorySink sink;
        sink.Bytes.reserve(std::size_t(header.StoredSize));
        if (Status copied =
                CopyStoredEntry(archive, sink, entry.Offset, header.StoredSize, pendingEvents);
            !copied)
            return copied.failure();
        // Bytes is a member, not a local variable, so without the move the return would copy it.
        return std::move(sink.Bytes);
    }
    if (header.StoredSize == 0) return std::vector<std::uint8_t>();
    Run(pendingEvents);
    return DecompressWhole(archive, std::int64_t(entry.Offset) + EntryHeader::kSize,
                           header.StoredSize, SchemeForCompressionByte(header.CompressionByte()),
                           expectedSize, maxOutput, pendingEvents);
}

}  // namespace orvex
