#pragma once

// Builds archives in memory for tests, in the layout the game's archive has.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "archive/ArchiveLayout.h"
#include "base/ByteOrder.h"
#include "support/Bytes.h"

namespace orvex::testing {

// One entry as it lies in the archive: its data (already compressed when it is compressed),
// the header's compression type and its UnpackedSize (the data's length unless given).
struct TestEntry {
    Bytes data;
    std::uint16_t compression = 0;
    std::optional<std::int32_t> unpackedSize{};
};

inline void Append(Bytes& out, std::span<const std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The layout the game's archive has: the table, slot by slot, then the end slot, then the
// present entries in slot order, each directly behind the one before. A missing entry has a
// slot holding 0.
inline Bytes BuildArchive(const std::vector<std::optional<TestEntry>>& entries) {
    std::int64_t at = OffsetTable::SlotOffset(int(entries.size()) + 1);
    std::vector<std::int32_t> slots;
    for (const auto& entry : entries) {
        slots.push_back(entry ? std::int32_t(at) : 0);
        if (entry) at += EntryHeader::kSize + std::int64_t(entry->data.size());
    }
    slots.push_back(std::int32_t(at));
    Bytes out;
    for (std::int32_t slot : slots) Append(out, LongToBytes(slot));
    for (const auto& entry : entries) {
        if (!entry) continue;
        const EntryHeader header{entry->unpackedSize.value_or(std::int32_t(entry->data.size())),
                                 std::int32_t(entry->data.size()), entry->compression};
        Append(out, header.Bytes());
        Append(out, entry->data);
    }
    return out;
}

inline std::int32_t SlotOf(const Bytes& archive, int index) {
    return BytesToLong(std::span<const std::uint8_t, 4>(archive.data() + 4 * index, 4));
}

inline void PutSlot(Bytes& archive, int index, std::int32_t value) {
    const auto bytes = LongToBytes(value);
    std::copy(bytes.begin(), bytes.end(), archive.begin() + 4 * index);
}

}  // namespace orvex::testing
