#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "archive/ArchiveLayout.h"
#include "archive/BlockCopy.h"
#include "archive/Decompress.h"
#include "base/ByteSink.h"
#include "base/ByteSource.h"
#include "base/Result.h"

namespace orvex {

// Writes the unpacked contents of the entry whose header lies at entryOffset to output:
// CopyStoredEntry when the compression byte (header byte 8) is 0, ExtractCompressedEntry
// otherwise. With pendingEvents given, the archive is read in blocks of 1024 bytes and
// pendingEvents runs once before the first block and after each one; without it, the same
// bytes are read in order, many blocks at a time (CopyBlocks). An entry of size 0 writes
// nothing. Fails when the data lies outside the archive, or is malformed compressed data, or
// unpacks to more than maxOutput bytes; what was written then is for the caller to drop
// (a compressed entry that unpacks to less than 256 KiB has written nothing).
Status ExtractEntry(ByteSource& archive, ByteSink& output, std::int32_t entryOffset,
                    std::int32_t storedSize, std::uint8_t compressionByte,
                    const PendingEvents& pendingEvents = {},
                    std::int64_t maxOutput = kNoOutputLimit);

// The same entry's unpacked contents in memory, read as ExtractEntry reads them, each byte
// written once where it stays: a compressed entry unpacks into room for expectedSize bytes
// made at first (DecompressWhole: a size known from a first pass, or 0), a stored one into
// room for its size. A failure gives no bytes.
Result<std::vector<std::uint8_t>> ExtractEntryBytes(ByteSource& archive, const EntryLocation& entry,
                                                    std::int64_t expectedSize = 0,
                                                    const PendingEvents& pendingEvents = {},
                                                    std::int64_t maxOutput = kNoOutputLimit);

// Copies the storedSize bytes behind the header unchanged.
Status CopyStoredEntry(ByteSource& archive, ByteSink& output, std::int32_t entryOffset,
                       std::int32_t storedSize, const PendingEvents& pendingEvents = {});

// Unpacks the storedSize compressed bytes with the scheme the compression byte selects, as it
// reads them (DecompressTo).
Status ExtractCompressedEntry(ByteSource& archive, ByteSink& output, std::int32_t entryOffset,
                              std::int32_t storedSize, std::uint8_t compressionByte,
                              const PendingEvents& pendingEvents = {},
                              std::int64_t maxOutput = kNoOutputLimit);

}  // namespace orvex
