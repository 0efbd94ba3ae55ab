/*
 * Reads the archive's offset table and entry headers, and refuses values that do not fit the file.
 * ReadSlot fetches one slot and serves both ways in: ReadOffsetTable walks the slots up to the end
 * slot, while LocateEntry goes straight to one entry and checks its header and data range.
 * Problems found in the file's contents are reported as ErrorKind::BadData.
 */
#include "archive/ArchiveLayout.h"

#include <algorithm>
#include <string>

#include "base/ByteOrder.h"

namespace orvex {

EntryHeader EntryHeader::Parse(std::span<const std::uint8_t, kSize> bytes) {
    EntryHeader header;
    header.UnpackedSize = BytesToLong(bytes.subspan<0, 4>());
    header.StoredSize = BytesToLong(bytes.subspan<4, 4>());
    // Low byte first: bytes 0x01, 0x02 give 0x0201. Bytes() must split it the same way.
    header.CompressionType = std::uint16_t(bytes[8] | bytes[9] << 8);
    return header;
}

std::array<std::uint8_t, EntryHeader::kSize> EntryHeader::Bytes() const {
    std::array<std::uint8_t, kSize> bytes{};
    const auto unpacked = LongToBytes(UnpackedSize);
    const auto stored = LongToBytes(StoredSize);
    std::copy(unpacked.begin(), unpacked.end(), bytes.begin());
    std::copy(stored.begin(), stored.end(), bytes.begin() + 4);
    bytes[8] = std::uint8_t(CompressionType & 0xFF);
    bytes[9] = std::uint8_t(CompressionType >> 8);
    return bytes;
}

Result<std::int32_t> ReadSlot(ByteSource& archive, int index) {
    std::array<std::uint8_t, OffsetTable::kSlotSize> bytes{};
    // A negative index would give a negative offset, so it is refused before the read.
    if (index < 0 || !archive.Read(OffsetTable::SlotOffset(index), bytes))
        return Result<std::int32_t>::Fail(
            ErrorKind::BadData,
            "the file is too short to hold the slot of entry " + std::to_string(index));
    return BytesToLong(bytes);
}

Result<std::vector<std::int32_t>> ReadOffsetTable(ByteSource& archive) {
    using Table = Result<std::vector<std::int32_t>>;
    const std::int64_t size = archive.Size();
    std::vector<std::int32_t> slots;
    // The lowest positive offset seen so far, where the table must have ended; until one is seen,
    // the file's length.
    std::int64_t bound = size;
    // One step more than kMaxSlots, so that a full table's end slot is still read.
    for (int index = 0; index <= kMaxSlots; ++index) {
        // The whole slot must lie before the bound. If slot 0 holds 12, slots 0 to 2 may be read,
        // and index 3 fails because it would end at 16.
        if (OffsetTable::SlotOffset(index + 1) > bound)
            return Table::Fail(
                ErrorKind::BadData,
                "not an archive: no slot of the offset table holds the file's length (" +
                    std::to_string(size) + ")" +
                    (bound < size ? " before the first entry, at offset " + std::to_string(bound)
                                  : std::string()));
        Result<std::int32_t> value = ReadSlot(archive, index);
        if (!value) return value.failure();
        // Tested before the push, which keeps the end slot out of the result. Slots are signed
        // 32-bit, so a file longer than 2147483647 bytes never matches.
        if (value.value() == size) return slots;
        // Zero and negative values leave the bound alone but are still pushed, so that a position
        // in the vector remains the entry's number.
        if (value.value() > 0) bound = std::min<std::int64_t>(bound, value.value());
        slots.push_back(value.value());
    }
    return Table::Fail(ErrorKind::BadData,
                       "not an archive of the game: no end slot among the first " +
                           std::to_string(kMaxSlots) + " slots of the offset table");
}

Result<EntryLocation> LocateEntry(ByteSource& archive, int index) {
    Result<std::int32_t> slot = ReadSlot(archive, index);
    if (!slot) return slot.failure();
    const std::string entry = "entry " + std::to_string(index);
    const std::int32_t offset = slot.value();
    if (offset == 0)
        return Result<EntryLocation>::Fail(ErrorKind::BadData, "the archive has no " + entry);
    if (offset < 0)
        return Result<EntryLocation>::Fail(ErrorKind::BadData,
                                           "the slot of " + entry + " holds a negative offset");

    const std::int64_t size = archive.Size();
    std::array<std::uint8_t, EntryHeader::kSize> bytes{};
    // This also catches the index of the end slot, whose value is the file's length and leaves no
    // room for a header.
    if (!archive.Read(offset, bytes))
        return Result<EntryLocation>::Fail(
            ErrorKind::BadData, "the header of " + entry + " at offset " + std::to_string(offset) +
                                    " lies past the end of the file");
    const EntryHeader header = EntryHeader::Parse(bytes);
    if (header.StoredSize < 0)
        return Result<EntryLocation>::Fail(ErrorKind::BadData, entry + " has a negative size");
    // Added in 64 bits, since an offset near the 32-bit limit would overflow. An entry at 100 with
    // 50 stored bytes needs a file of at least 160 bytes.
    if (std::int64_t(offset) + EntryHeader::kSize + header.StoredSize > size)
        return Result<EntryLocation>::Fail(
            ErrorKind::BadData, "the data of " + entry + " (" + std::to_string(header.StoredSize) +
                                    " bytes) runs past the end of the file");
    return EntryLocation{offset, header};
}

}  // namespace orvex
