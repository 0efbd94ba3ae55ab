#pragma once

// Builds archives in memory for tests, in the layout the game's archive has.

#include <array>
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

// Hostile shapes, built small or large.

// Compressed data that expands without end: one literal, then references of the longest
// length to the byte just before, eight to a group. Each group of 17 bytes unpacks to 144 bytes
// in scheme 2.
inline Bytes EndlessRun(std::size_t groups) {
    Bytes data{0x01, 'A'};
    for (int token = 1; token < 8; ++token) Append(data, std::array<std::uint8_t, 2>{0x0F, 0x00});
    for (std::size_t group = 1; group < groups; ++group) {
        data.push_back(0x00);
        for (int token = 0; token < 8; ++token)
            Append(data, std::array<std::uint8_t, 2>{0x0F, 0x00});
    }
    return data;
}

// An archive whose offset table has `slots` slots before its end slot and one small entry
// behind the table: named by slot 1 only (the others empty), or by every slot.
inline Bytes ManySlots(int slots, bool everySlotNamesTheEntry) {
    const std::int32_t entry = std::int32_t(OffsetTable::SlotOffset(slots + 1));
    const Bytes data{1, 2, 3, 4};
    Bytes out;
    for (int slot = 0; slot < slots; ++slot)
        Append(out, LongToBytes(everySlotNamesTheEntry || slot == 1 ? entry : 0));
    Append(out, LongToBytes(entry + EntryHeader::kSize + std::int32_t(data.size())));
    Append(out, EntryHeader::Stored(std::int32_t(data.size())).Bytes());
    Append(out, data);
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
