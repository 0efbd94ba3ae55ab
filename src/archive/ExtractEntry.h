#pragma once

#include <cstdint>
#include <filesystem>

#include "archive/BlockCopy.h"
#include "base/ByteSink.h"
#include "base/ByteSource.h"
#include "base/Result.h"

namespace orvex {

// Writes the unpacked contents of the entry whose header lies at entryOffset to output:
// CopyStoredEntry when the compression byte (header byte 8) is 0, ExtractCompressedEntry
// otherwise. With pendingEvents given, the archive is read in blocks of 1024 bytes and
// pendingEvents runs once before the first block and after each one; without it, the same
// bytes are read in order, many blocks at a time (CopyBlocks). An entry of size 0 writes
// nothing. Fails when the data lies outside the archive, or is malformed compressed data;
// a compressed entry then writes nothing at all.
Status ExtractEntry(ByteSource& archive, ByteSink& output, std::int32_t entryOffset,
                    std::int32_t storedSize, std::uint8_t compressionByte,
                    const PendingEvents& pendingEvents = {});
// The same, opening the archive by its path.
Status ExtractEntry(const std::filesystem::path& archive, ByteSink& output,
                    std::int32_t entryOffset, std::int32_t storedSize, std::uint8_t compressionByte,
                    const PendingEvents& pendingEvents = {});

// Copies the storedSize bytes behind the header unchanged.
Status CopyStoredEntry(ByteSource& archive, ByteSink& output, std::int32_t entryOffset,
                       std::int32_t storedSize, const PendingEvents& pendingEvents = {});

// Reads the storedSize compressed bytes whole, unpacks them with the scheme the compression
// byte selects and writes the result in one piece.
Status ExtractCompressedEntry(ByteSource& archive, ByteSink& output, std::int32_t entryOffset,
                              std::int32_t storedSize, std::uint8_t compressionByte,
                              const PendingEvents& pendingEvents = {});

}  // namespace orvex
