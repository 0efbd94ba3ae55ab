#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/ByteSource.h"
#include "base/Result.h"

namespace orvex {

// The game's resource archive (ress.hqr). It starts with an offset table of little-endian
// signed 32-bit slots, slot i at offset 4 * i holding the offset of entry i's header or 0 when
// there is no entry i. The table ends with the first slot that holds the file's length (the
// end slot). Each entry is a 10-byte header followed by StoredSize bytes of data.
struct OffsetTable {
    static constexpr int kSlotSize = 4;
    static constexpr std::int64_t SlotOffset(int index) { return std::int64_t(index) * kSlotSize; }
};

// The font is always entry 1, in both games.
inline constexpr int FontEntryIndex = 1;

struct EntryHeader {
    static constexpr int kSize = 10;

    std::int32_t UnpackedSize = 0;  // never consulted when reading: the data decides
    std::int32_t StoredSize = 0;    // data bytes behind the header
    std::uint16_t CompressionType = 0;

    // What the reader goes by: byte 8 alone (0 stored, 1 scheme 1, anything else scheme 2).
    std::uint8_t CompressionByte() const { return std::uint8_t(CompressionType & 0xFF); }

    static EntryHeader Parse(std::span<const std::uint8_t, kSize> bytes);
    std::array<std::uint8_t, kSize> Bytes() const;
    // The header of an entry stored uncompressed with size bytes of data.
    static EntryHeader Stored(std::int32_t size) { return EntryHeader{size, size, 0}; }
};

// Where an entry lies: its header's offset and the header itself.
struct EntryLocation {
    std::int32_t Offset = 0;
    EntryHeader Header;
};

// The most slots an offset table may have before its end slot. The game's archives have a few
// hundred; a file whose table would be longer is not one of them, and the bound keeps the work
// and memory of every archive command small whatever file it is given.
inline constexpr int kMaxSlots = 65536;

// The offset table's slot values, slot 0 up to the end slot (not included). The walk stops at
// the first entry's offset, so it never reads into an entry, and after kMaxSlots slots. Fails,
// saying why, when no end slot is found: the case for any file that is no archive.
Result<std::vector<std::int32_t>> ReadOffsetTable(ByteSource& archive);

// The value of slot index; fails when the file is too short to hold the slot.
Result<std::int32_t> ReadSlot(ByteSource& archive, int index);

// Reads entry index's slot and header as the reader needs them, without walking the table.
// Fails, with a message that says what is wrong, when the slot is missing, holds 0 or a
// negative offset, or when the header or the data reach past the end of the file.
Result<EntryLocation> LocateEntry(ByteSource& archive, int index);

}  // namespace orvex
