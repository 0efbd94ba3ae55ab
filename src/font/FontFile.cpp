#include "font/FontFile.h"

#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "base/ByteOrder.h"
#include "base/SaveFile.h"

namespace orvex {

namespace {

using std::to_string;

std::string GlyphPrefix(int code) {
    return "glyph " + to_string(code) + ": ";
}

std::string RowPrefix(int code, int y) {
    return "glyph " + to_string(code) + ", row " + to_string(y) + ": ";
}

// Rows are handled as bit masks of the columns where the colour changes: bit x is set where
// cell x differs from cell x - 1, the cell left of column 0 counting as transparent. Run
// boundaries are exactly these columns, so a row is encoded or decoded with a few operations
// per 64 columns and one per run.

// Every bit from the lowest up replaced by the XOR of itself and all bits below it.
std::uint64_t PrefixXor(std::uint64_t bits) {
    for (int shift = 1; shift < 64; shift *= 2) bits ^= bits << shift;
    return bits;
}

// Eight run bytes as one number, the first run in the lowest byte, on a machine of either
// byte order; on a little-endian one both are a plain copy.
std::uint64_t SwappedOnBigEndian(std::uint64_t bytes) {
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i) swapped = swapped << 8 | (bytes >> (8 * i) & 0xFF);
        return swapped;
    }
    return bytes;
}

std::uint64_t LoadEightRuns(const std::uint8_t* from) {
    std::uint64_t bytes;
    std::memcpy(&bytes, from, 8);
    return SwappedOnBigEndian(bytes);
}

void StoreEightRuns(std::uint8_t* to, std::uint64_t runs) {
    const std::uint64_t bytes = SwappedOnBigEndian(runs);
    std::memcpy(to, &bytes, 8);
}

std::uint64_t LowBits(int count) {
    return count >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1;
}

// Sets row y of a fresh grid from the run lengths the file holds: transparent first, then
// alternating; cells no run reaches stay transparent. False when the runs pass the width.
bool FillRow(Glyph& glyph, int y, std::span<const std::uint8_t> runs) {
    const int width = glyph.Width;  // a byte of the file, so at most 255: four words
    std::array<std::uint64_t, 5> toggles{};
    // The colour changes behind every run but a last transparent one, whose end leaves the
    // rest of the row transparent anyway. The changes of one word gather in a register.
    const std::size_t changing =
        runs.empty() || runs.size() % 2 == 0 ? runs.size() : runs.size() - 1;
    int x = 0;
    int word = 0;
    std::uint64_t pending = 0;
    const auto toggle = [&](unsigned column) {
        if (int(column / 64) != word) {
            toggles[std::size_t(word)] ^= pending;
            pending = 0;
            word = int(column / 64);
        }
        pending ^= std::uint64_t(1) << (column % 64);
    };
    std::size_t i = 0;
    // Eight runs at a time: their byte-wise prefix sums are the eight columns where the
    // colour changes. No sum can carry into the next byte, as a row that fits its width
    // never passes column 255.
    constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
    constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFu;
    for (; i + 8 <= changing; i += 8) {
        const std::uint64_t eight = LoadEightRuns(runs.data() + i);
        const std::uint64_t pairs = (eight & kEvenBytes) + (eight >> 8 & kEvenBytes);
        const int sum = int((pairs * 0x0001000100010001u) >> 48);
        if (x + sum > width) return false;
        const std::uint64_t columns = eight * kEveryByte + std::uint64_t(x) * kEveryByte;
        x += sum;
        if ((columns & 0xFF) / 64 == (columns >> 56) / 64) {  // all in one word
            std::uint64_t bits = 0;
            for (int k = 0; k < 64; k += 8) bits ^= std::uint64_t(1) << (columns >> k & 63);
            toggle(unsigned(columns & 0xFF));
            pending ^= bits ^ (std::uint64_t(1) << (columns & 63));
        } else {
            for (int k = 0; k < 64; k += 8) toggle(unsigned(columns >> k & 0xFF));
        }
    }
    for (; i < changing; ++i) {
        x += runs[i];
        if (x > width) return false;
        toggle(unsigned(x));
    }
    toggles[std::size_t(word)] ^= pending;
    if (changing < runs.size() && x + runs.back() > width) return false;
    if (width <= 0 || glyph.Height <= 0) return true;
    std::uint64_t* row = glyph.Pixels.RowWords(y);
    std::uint64_t ink = 0;
    for (int word = 0; word * 64 < width; ++word) {
        std::uint64_t cells = PrefixXor(toggles[std::size_t(word)]);
        if (ink) cells = ~cells;
        ink = cells >> 63;
        row[word] = cells & LowBits(width - word * 64);
    }
    return true;
}

// The runs that the colour changes in eight columns close: for each value of the eight bits,
// the distances from each change to the next (the first from the byte's column 0), how
// many changes there are and the column of the last.
struct ChangeByte {
    std::uint64_t lengths = 0;
    std::uint8_t count = 0;
    std::uint8_t last = 0;
};

struct ChangeByteTable {
    std::array<ChangeByte, 256> entries{};
    constexpr ChangeByteTable() {
        for (unsigned bits = 0; bits < 256; ++bits) {
            ChangeByte& entry = entries[bits];
            unsigned previous = 0;
            for (unsigned column = 0; column < 8; ++column) {
                if ((bits >> column & 1) == 0) continue;
                entry.lengths |= std::uint64_t(column - previous) << (8 * entry.count);
                ++entry.count;
                previous = entry.last = std::uint8_t(column);
            }
        }
    }
};

// Made by the compiler: a start of the program computes nothing.
constexpr ChangeByteTable kChangeBytes;

int CountChanges(const Glyph& glyph, int y, int width) {
    const std::uint64_t* row = glyph.Pixels.RowWords(y);
    std::uint64_t carry = 0;
    int count = 0;
    for (int word = 0; word * 64 < width; ++word) {
        const std::uint64_t mask = LowBits(width - word * 64);
        const std::uint64_t cells = row[word] & mask;
        count += std::popcount((cells ^ (cells << 1 | carry)) & mask);
        carry = cells >> 63;
    }
    return count;
}

bool GridCoversRow(const Glyph& glyph, int y) {
    return glyph.Pixels.Columns() >= glyph.Width && y >= 0 && y < glyph.Pixels.Rows();
}

// Reads glyph `code` into glyph, and the offset of its block into offset.
Status DecodeGlyph(ByteSource& source, int code, Glyph& glyph, std::int32_t& offset) {
    std::array<std::uint8_t, 4> entry{};
    if (!source.Read(4 * std::int64_t(code), entry))
        return Status::Fail(ErrorKind::BadData,
                            GlyphPrefix(code) + "the file ends inside the block table");
    offset = BytesToLong(entry);
    if (offset < 0)
        return Status::Fail(ErrorKind::BadData, GlyphPrefix(code) + "its block offset " +
                                                    to_string(offset) + " is negative");
    std::array<std::uint8_t, 4> header{};
    if (!source.Read(offset, header))
        return Status::Fail(ErrorKind::BadData, GlyphPrefix(code) + "its block at offset " +
                                                    to_string(offset) +
                                                    " lies past the end of the file (" +
                                                    to_string(source.Size()) + " bytes)");
    glyph.Width = header[0];
    glyph.Height = header[1];
    glyph.ScreenX = header[2];
    glyph.ScreenY = header[3];
    glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);

    std::int64_t at = std::int64_t(offset) + 4;
    std::array<std::uint8_t, 256> runs{};
    for (int y = 0; y < glyph.Height; ++y) {
        if (!source.Read(at, std::span(runs).first(1)))
            return Status::Fail(ErrorKind::BadData,
                                RowPrefix(code, y) + "the file ends before the row");
        const int count = runs[0];
        if (!source.Read(at + 1, std::span(runs).first(count)))
            return Status::Fail(ErrorKind::BadData,
                                RowPrefix(code, y) + "the file ends inside the row");
        at += 1 + count;
        if (!FillRow(glyph, y, std::span(runs).first(count)))
            return Status::Fail(ErrorKind::BadData, RowPrefix(code, y) +
                                                        "its runs add up to more than its width " +
                                                        to_string(glyph.Width));
    }
    return {};
}

}  // namespace

Status CheckBoxFits(const GlyphBox& box, int code) {
    // Every glyph of a font is checked each time it is written, and nearly every box fits:
    // one test of all four values, as a value 0 to 255 has no bit above the lowest eight.
    static_assert((fontfile::kMaxValue & (fontfile::kMaxValue + 1)) == 0);
    if (((box.width | box.height | box.screenX | box.screenY) & ~fontfile::kMaxValue) == 0)
        return {};
    const std::pair<const char*, int> values[] = {{"Width", box.width},
                                                  {"Height", box.height},
                                                  {"Screen X", box.screenX},
                                                  {"Screen Y", box.screenY}};
    for (const auto& [name, value] : values) {
        if (value < 0 || value > fontfile::kMaxValue)
            return Status::Fail(ErrorKind::DoesNotFit,
                                GlyphPrefix(code) + name + " is " + to_string(value) +
                                    ", and the font file holds only 0 to 255");
    }
    return {};
}

Status CheckGlyphFits(const Glyph& glyph, int code) {
    if (Status fits = CheckBoxFits({glyph.Width, glyph.Height, glyph.ScreenX, glyph.ScreenY}, code);
        !fits)
        return fits;
    // Only a row of Width 255 can need more than 255 runs: one that starts with ink and
    // changes colour at every pixel.
    if (glyph.Width == fontfile::kMaxValue) {
        std::vector<std::uint8_t> row;
        for (int y = 0; y < glyph.Height; ++y) {
            std::size_t runs = 1;
            if (GridCoversRow(glyph, y)) {
                runs += std::size_t(CountChanges(glyph, y, glyph.Width));
            } else {
                row.clear();
                EncodeRow(glyph, y, row);
                runs = row.size() - 1;
            }
            if (runs > std::size_t(fontfile::kMaxValue))
                return Status::Fail(
                    ErrorKind::DoesNotFit,
                    RowPrefix(code, y) + "it needs 256 runs, and the font file holds at most 255");
        }
    }
    return {};
}

Result<GlyphTable> DecodeFont(ByteSource& source) {
    GlyphTable table;
    // A file of zeros, or another file that only looks like a font, reads every block from
    // inside the block table and gives only empty glyphs. A font of 256 empty glyphs keeps
    // its blocks behind the table, as every writer puts them.
    bool onlyTable = true;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        std::int32_t offset = 0;
        if (Status decoded = DecodeGlyph(source, code, table[code], offset); !decoded)
            return decoded.failure();
        onlyTable = onlyTable && offset < fontfile::kHeaderSize && table[code].IsEmpty();
    }
    if (onlyTable)
        return Result<GlyphTable>::Fail(
            ErrorKind::BadData,
            "no glyph found: every glyph's block lies inside the block table, so this is no "
            "font file");
    return table;
}

Result<GlyphTable> DecodeFont(std::span<const std::uint8_t> bytes) {
    MemorySource source(bytes);
    return DecodeFont(source);
}

Status CheckFontFits(const GlyphTable& table) {
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        if (Status fits = CheckGlyphFits(table[code], code); !fits) return fits;
    }
    return {};
}

void EncodeRow(const Glyph& glyph, int y, std::vector<std::uint8_t>& out) {
    const std::size_t countAt = out.size();
    const int width = glyph.Width;
    if (width <= 0) {
        out.push_back(0);
        return;
    }
    if (GridCoversRow(glyph, y)) {
        // The count, then at most one run more than there are columns, and room for the
        // eight-byte stores below.
        out.resize(countAt + 2 + std::size_t(width) + 8);
        std::uint8_t* const first = out.data() + countAt + 1;
        std::uint8_t* run = first;
        int start = 0;  // where the run being measured began
        const std::uint64_t* row = glyph.Pixels.RowWords(y);
        std::uint64_t carry = 0;  // the cell left of the word
        for (int word = 0; word * 64 < width; ++word) {
            const std::uint64_t mask = LowBits(width - word * 64);
            const std::uint64_t cells = row[word] & mask;
            const std::uint64_t changes = (cells ^ (cells << 1 | carry)) & mask;
            carry = cells >> 63;
            for (int at = 0; at < 64 && changes >> at != 0; at += 8) {
                const ChangeByte& runs = kChangeBytes.entries[changes >> at & 0xFF];
                if (runs.count == 0) continue;
                StoreEightRuns(run, runs.lengths);
                run[0] = std::uint8_t(run[0] + word * 64 + at - start);
                run += runs.count;
                start = word * 64 + at + runs.last;
            }
        }
        *run++ = std::uint8_t(width - start);
        const std::size_t runs = std::size_t(run - first);
        out[countAt] = std::uint8_t(runs);  // 256 wraps; CheckFontFits refuses it first
        out.resize(countAt + 1 + runs);
        return;
    }
    // Cells outside the grid read as transparent.
    out.push_back(0);
    int x = 0;
    bool ink = false;
    int runs = 0;
    while (x < width) {
        int end = x;
        while (end < width && glyph.Pixels.IsInk(end, y) == ink) ++end;
        out.push_back(std::uint8_t(end - x));
        ++runs;
        x = end;
        ink = !ink;
    }
    out[countAt] = std::uint8_t(runs);
}

Result<std::vector<std::uint8_t>> EncodeFont(const GlyphTable& table, FontWriteProgress* progress) {
    if (Status fits = CheckFontFits(table); !fits) return fits.failure();
    std::vector<std::uint8_t> out(fontfile::kHeaderSize, 0);
    std::size_t largest = out.size();
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
        largest += 4 + std::size_t(table[code].Height) * (2 + std::size_t(table[code].Width));
    out.reserve(largest);
    if (progress) progress->SetMin(0);
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        const std::size_t blockAt = out.size();
        out.push_back(std::uint8_t(glyph.Width));
        out.push_back(std::uint8_t(glyph.Height));
        out.push_back(std::uint8_t(glyph.ScreenX));
        out.push_back(std::uint8_t(glyph.ScreenY));
        if (progress) progress->SetMax(float(glyph.Height - 1));
        for (int y = 0; y < glyph.Height; ++y) {
            if (progress) progress->SetValue(float(y));
            EncodeRow(glyph, y, out);
        }
        if (progress) progress->SetValue(0);
        const auto entry = LongToBytes(std::int32_t(blockAt));
        std::copy(entry.begin(), entry.end(), out.begin() + 4 * code);
    }
    const auto end = LongToBytes(std::int32_t(out.size()));
    std::copy(end.begin(), end.end(), out.begin() + fontfile::kBlockTableSize);
    return out;
}

Result<GlyphTable> LoadFontFile(const std::filesystem::path& path) {
    Result<FileSource> source = FileSource::Open(path);
    if (!source) return source.failure();
    return DecodeFont(source.value());
}

Status SaveFontFile(const std::filesystem::path& path, const GlyphTable& table,
                    FontWriteProgress* progress, SaveNotes* notes,
                    std::vector<std::uint8_t>* savedBytes) {
    Result<std::vector<std::uint8_t>> bytes = EncodeFont(table, progress);
    if (!bytes) return bytes.status();
    if (Status saved = SaveBytes(path, bytes.value(), notes); !saved) return saved;
    if (savedBytes) *savedBytes = std::move(bytes.value());
    return {};
}

}  // namespace orvex
