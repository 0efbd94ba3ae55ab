// Rebuilds an arbitrary archive with one entry replaced, as File > Save To Archive does, in a
// scratch folder. Input: one byte choosing the entry (0 to 3), two bytes giving the new
// contents' length (0 to 4095), then the archive's bytes.
// A refused archive stays byte for byte as it was, with nothing left beside it, and the
// refusal says why; an archive in the game's own layout is never refused. A rebuilt archive
// holds the new entry stored uncompressed, every other entry byte for byte at its place
// (moved by the change in size when it lay behind the replaced one), an offset table that
// points at them, and one backup beside it holding the former bytes.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "archive/ArchiveLayout.h"
#include "archive/ReplaceEntry.h"
#include "base/ByteOrder.h"

namespace {

using orvex::fuzzing::Bytes;

struct Archive {
    std::span<const std::uint8_t> bytes;

    bool Holds(std::int64_t at, std::int64_t count) const {
        return at >= 0 && count >= 0 && at + count <= std::int64_t(bytes.size());
    }
    std::int32_t Long(std::int64_t at) const {
        ORVEX_PROMISE(Holds(at, 4));
        return orvex::BytesToLong(std::span<const std::uint8_t, 4>(bytes.data() + at, 4));
    }
    // The first slot holding the file's length, if the table has one.
    std::optional<int> EndSlot() const {
        for (int slot = 0; Holds(4 * std::int64_t(slot), 4); ++slot)
            if (Long(4 * slot) == std::int64_t(bytes.size())) return slot;
        return std::nullopt;
    }
    // The game's layout: the present entries in slot order, the first right behind the
    // table, each right behind the one before, the last ending with the file.
    bool InGameLayout(int entry) const {
        const std::optional<int> end = EndSlot();
        if (!end || entry >= *end || Long(4 * entry) <= 0) return false;
        std::int64_t at = 4 * std::int64_t(*end + 1);
        for (int slot = 0; slot < *end; ++slot) {
            const std::int32_t offset = Long(4 * slot);
            if (offset == 0) continue;
            if (offset != at || !Holds(at, 10)) return false;
            const std::int32_t stored = Long(at + 4);
            if (stored < 0 || !Holds(at + 10, stored)) return false;
            at += 10 + stored;
        }
        return at == std::int64_t(bytes.size());
    }
    std::span<const std::uint8_t> Range(std::int64_t at, std::int64_t count) const {
        return bytes.subspan(std::size_t(at), std::size_t(count));
    }
};

bool Same(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

void CheckRebuilt(const Archive& before, const Archive& after, int entry,
                  std::span<const std::uint8_t> contents) {
    const int end = before.EndSlot().value();
    const std::int32_t replaced = before.Long(4 * entry);
    const std::int64_t length = std::int64_t(contents.size());
    const std::int64_t shift = length - before.Long(replaced + 4);
    ORVEX_PROMISE(std::int64_t(after.bytes.size()) == std::int64_t(before.bytes.size()) + shift);

    for (int slot = 0; slot <= end; ++slot) {
        const std::int64_t offset = before.Long(4 * slot);
        ORVEX_PROMISE(after.Long(4 * slot) == (offset > replaced ? offset + shift : offset));
    }
    ORVEX_PROMISE(after.Holds(replaced, 10 + length));
    ORVEX_PROMISE(after.Long(replaced) == length && after.Long(replaced + 4) == length);
    ORVEX_PROMISE(after.bytes[replaced + 8] == 0 && after.bytes[replaced + 9] == 0);
    ORVEX_PROMISE(Same(after.Range(replaced + 10, length), contents));

    for (int slot = 0; slot < end; ++slot) {
        const std::int32_t offset = before.Long(4 * slot);
        if (offset <= 0 || offset == replaced) continue;
        const std::int64_t extent = 10 + std::int64_t(before.Long(offset + 4));
        const std::int64_t moved = offset > replaced ? offset + shift : offset;
        ORVEX_PROMISE(before.Holds(offset, extent) && after.Holds(moved, extent));
        ORVEX_PROMISE(Same(after.Range(moved, extent), before.Range(offset, extent)));
    }
}

bool IsBackupName(const std::string& name) {
    const std::string start = "ress.hqr.";
    if (name.size() != start.size() + 7 || name.compare(0, start.size(), start) != 0) return false;
    for (std::size_t i = start.size(); i < start.size() + 3; ++i)
        if (name[i] < 'a' || name[i] > 'z') return false;
    return name.compare(start.size() + 3, 4, ".bak") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return -1;  // not a usable input: keep it out of the corpus
    const int entry = data[0] & 3;
    static Bytes contents;
    contents.resize((data[1] | std::size_t(data[2]) << 8) % 4096);
    for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = std::uint8_t(i * 151 + data[0]);
    const Archive before{std::span(data + 3, size - 3)};

    // The archive is rebuilt beside itself, so it lies in a folder; the new contents are only
    // read, from a file in memory.
    static const std::filesystem::path game = orvex::fuzzing::ScratchSubfolder("game");
    static const std::filesystem::path archive = game / "ress.hqr";
    static orvex::fuzzing::MemoryFile font("new.ldc");
    orvex::fuzzing::WriteWhole(archive, before.bytes);
    font.Write(contents);

    auto backup = orvex::ReplaceEntry(archive, entry, font.path());
    const Bytes now = orvex::testing::ReadFile(archive);
    const std::set<std::string> names = orvex::testing::FileNames(game);
    if (!backup.ok()) {
        ORVEX_PROMISE(!backup.error().empty());
        ORVEX_PROMISE(!before.InGameLayout(entry));
        ORVEX_PROMISE(Same(now, before.bytes));
        ORVEX_PROMISE(names.size() == 1);
        return 0;
    }
    ORVEX_PROMISE(names.size() == 2);
    ORVEX_PROMISE(backup.value().parent_path() == game);
    const std::string backupName = backup.value().filename().string();
    ORVEX_PROMISE(IsBackupName(backupName));
    ORVEX_PROMISE(names.count(backupName) == 1);
    ORVEX_PROMISE(Same(orvex::testing::ReadFile(backup.value()), before.bytes));
    std::filesystem::remove(backup.value());
    CheckRebuilt(before, Archive{now}, entry, contents);
    return 0;
}
