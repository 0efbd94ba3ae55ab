#include "formats/PsfFont.h"

#include <algorithm>
#include <string>
#include <vector>

#include "font/BaselineVote.h"

namespace orvex {

namespace {

using Bytes = std::vector<std::uint8_t>;
using std::to_string;

constexpr int kLargestSide = 255;  // the font file holds no larger glyph
// The console shows at most 512 glyphs; a Unicode font of every character of the basic
// plane would have 65536, and more can only be built to exhaust memory.
constexpr std::size_t kMostGlyphs = 65536;

constexpr std::uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr std::uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr int kPsf1Has512 = 0x01;
constexpr int kPsf1HasTable = 0x02;
constexpr int kPsf1HasSequences = 0x04;
constexpr std::uint32_t kPsf2HasTable = 0x01;

Result<LabelledFont> Damaged(const std::string& why) {
    return Result<LabelledFont>::Fail(ErrorKind::BadData,
                                      "not a console font, or a damaged one: " + why);
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
           std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

struct Layout {
    std::size_t glyphs = 0;
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
    std::size_t dataOffset = 0;
    bool hasTable = false;
    bool utf8 = false;  // version 2's table; version 1's holds 16-bit units
};

// Packs a row of the file, its leftmost column in the top bit of the first byte, into a
// grid's row of words, column x at bit x % 64: a byte at a time, its bits reversed. The
// bits past the last column stay 0, as the grid wants them.
void PackRow(const std::uint8_t* row, int width, std::uint64_t* words) {
    for (int byte = 0; byte * 8 < width; ++byte) {
        unsigned bits = row[byte];
        bits = (bits & 0xF0u) >> 4 | (bits & 0x0Fu) << 4;
        bits = (bits & 0xCCu) >> 2 | (bits & 0x33u) << 2;
        bits = (bits & 0xAAu) >> 1 | (bits & 0x55u) << 1;
        if (const int past = width - byte * 8; past < 8) bits &= (1u << past) - 1;
        words[byte / 8] |= std::uint64_t(bits) << (byte % 8 * 8);
    }
}

// Reads the bitmaps into glyphs, each labelled by nothing yet.
std::vector<LabelledGlyph> Bitmaps(std::span<const std::uint8_t> bytes, const Layout& layout) {
    std::vector<LabelledGlyph> glyphs(layout.glyphs);
    const std::size_t glyphBytes = layout.rowBytes * std::size_t(layout.height);
    for (std::size_t index = 0; index < layout.glyphs; ++index) {
        BaselineGlyph& glyph = glyphs[index].glyph;
        glyph.width = layout.width;
        glyph.height = layout.height;
        glyph.advance = layout.width;
        glyph.raster = PixelGrid(layout.width, layout.height);
        const std::uint8_t* rows = bytes.data() + layout.dataOffset + index * glyphBytes;
        for (int y = 0; y < glyph.raster.Rows(); ++y)
            PackRow(rows + std::size_t(y) * layout.rowBytes, layout.width,
                    glyph.raster.RowWords(y));
    }
    return glyphs;
}

// Decodes one UTF-8 character at `at`, moving past it; nothing for a malformed one.
std::optional<char32_t> NextUtf8(std::span<const std::uint8_t> bytes, std::size_t& at) {
    const std::uint8_t lead = bytes[at++];
    int more = 0;
    char32_t c = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0)
        more = 1, c = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        more = 2, c = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        more = 3, c = lead & 0x07;
    else
        return std::nullopt;
    for (int i = 0; i < more; ++i) {
        if (at >= bytes.size() || (bytes[at] & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (bytes[at++] & 0x3F);
    }
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

// The Unicode table after the bitmaps: per glyph its characters, then its sequences (each
// introduced by a start mark), then an end mark.
Status ReadTable(std::span<const std::uint8_t> bytes, const Layout& layout,
                 std::vector<LabelledGlyph>& glyphs) {
    std::size_t at =
        layout.dataOffset + layout.glyphs * layout.rowBytes * std::size_t(layout.height);
    for (std::size_t index = 0; index < layout.glyphs; ++index) {
        bool inSequence = false;
        for (;;) {
            if (at >= bytes.size() || (!layout.utf8 && at + 1 >= bytes.size()))
                return Status::Fail(ErrorKind::BadData,
                                    "not a console font, or a damaged one: its Unicode table "
                                    "ends at glyph " +
                                        to_string(index) + " of " + to_string(layout.glyphs));
            std::optional<char32_t> c;
            bool end = false, sequence = false;
            if (layout.utf8) {
                end = bytes[at] == 0xFF, sequence = bytes[at] == 0xFE;
                if (end || sequence)
                    ++at;
                else
                    c = NextUtf8(bytes, at);
            } else {
                const std::uint16_t unit = std::uint16_t(bytes[at] | bytes[at + 1] << 8);
                at += 2;
                end = unit == 0xFFFF, sequence = unit == 0xFFFE;
                if (!end && !sequence && (unit < 0xD800 || unit > 0xDFFF)) c = unit;
            }
            if (end) break;
            if (sequence)
                inSequence = true;
            else if (c && !inSequence)
                glyphs[index].labels.push_back(*c);
        }
    }
    return {};
}

Result<Layout> Psf1Layout(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) return Result<Layout>::Fail("its header ends early");
    Layout layout;
    const int mode = bytes[2];
    layout.glyphs = (mode & kPsf1Has512) ? 512 : 256;
    layout.width = 8;
    layout.height = bytes[3];
    layout.rowBytes = 1;
    layout.dataOffset = 4;
    layout.hasTable = (mode & (kPsf1HasTable | kPsf1HasSequences)) != 0;
    return layout;
}

Result<Layout> Psf2Layout(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 32) return Result<Layout>::Fail("its header ends early");
    const std::uint32_t headerSize = Le32(bytes, 8), flags = Le32(bytes, 12);
    const std::uint32_t count = Le32(bytes, 16), glyphBytes = Le32(bytes, 20);
    const std::uint32_t height = Le32(bytes, 24), width = Le32(bytes, 28);
    if (headerSize < 32 || headerSize > bytes.size())
        return Result<Layout>::Fail("its header size " + to_string(headerSize) + " is wrong");
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
        return Result<Layout>::Fail(ErrorKind::DoesNotFit,
                                    "its glyphs are " + to_string(width) + " x " +
                                        to_string(height) +
                                        " pixels; the font file holds 1 to 255 a side");
    Layout layout;
    layout.width = int(width);
    layout.height = int(height);
    layout.rowBytes = (width + 7) / 8;
    if (glyphBytes != layout.rowBytes * height)
        return Result<Layout>::Fail("its glyph size " + to_string(glyphBytes) + " does not match " +
                                    to_string(width) + " x " + to_string(height));
    layout.glyphs = count;
    layout.dataOffset = headerSize;
    layout.hasTable = (flags & kPsf2HasTable) != 0;
    layout.utf8 = true;
    return layout;
}

// The row, counted from the cell's top, on which the capitals and digits stand in most of
// the glyphs that draw them: one below their lowest ink. The cell's bottom when none draws.
int BaselineRow(const std::vector<LabelledGlyph>& glyphs, bool unicode, int height) {
    BaselineVote vote;
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        const LabelledGlyph& labelled = glyphs[index];
        const bool standard =
            unicode ? std::any_of(labelled.labels.begin(), labelled.labels.end(), IsCapitalOrDigit)
                    : IsCapitalOrDigit(char32_t(index));
        if (!standard) continue;
        // The lowest row with ink: the first from the bottom with a word not 0.
        const PixelGrid& raster = labelled.glyph.raster;
        for (int y = raster.Rows() - 1; y >= 0; --y) {
            const std::uint64_t* row = raster.RowWords(y);
            if (std::any_of(row, row + raster.WordsPerRow(),
                            [](std::uint64_t w) { return w != 0; })) {
                vote.Add(y + 1);
                break;
            }
        }
    }
    return vote.Winner().value_or(height);
}

}  // namespace

Result<LabelledFont> DecodePsf(std::span<const std::uint8_t> bytes) {
    Result<Layout> layout = StartsWith(bytes, kPsf1Magic) ? Psf1Layout(bytes)
                            : StartsWith(bytes, kPsf2Magic)
                                ? Psf2Layout(bytes)
                                : Result<Layout>::Fail("no console font header");
    if (!layout) {
        if (layout.kind() == ErrorKind::DoesNotFit) return layout.failure();
        return Damaged(layout.error());
    }
    const Layout& l = layout.value();
    if (l.height < 1) return Damaged("its glyphs are 0 rows high");
    const std::size_t glyphBytes = l.rowBytes * std::size_t(l.height);
    if (l.glyphs == 0) return Damaged("it holds no glyphs");
    if (l.glyphs > kMostGlyphs)
        return Damaged("it announces " + to_string(l.glyphs) +
                       " glyphs; console fonts hold at most " + to_string(kMostGlyphs));
    if (l.glyphs > (bytes.size() - l.dataOffset) / glyphBytes)
        return Damaged("it announces " + to_string(l.glyphs) + " glyphs of " +
                       to_string(glyphBytes) + " bytes, and the file ends before them");
    LabelledFont font;
    font.glyphs = Bitmaps(bytes, l);
    font.unicode = l.hasTable;
    if (l.hasTable) {
        if (Status read = ReadTable(bytes, l, font.glyphs); !read) return read.failure();
    }
    // A table of end marks alone (as some converters write one) gives no glyph a character:
    // it is no table, and the glyphs keep their places.
    const bool noLabels = std::all_of(font.glyphs.begin(), font.glyphs.end(),
                                      [](const LabelledGlyph& g) { return g.labels.empty(); });
    if (l.hasTable && noLabels) font.unicode = false;
    if (!font.unicode) {
        for (std::size_t index = 0; index < font.glyphs.size(); ++index)
            font.glyphs[index].labels.push_back(char32_t(index));
    }
    const int baseline = BaselineRow(font.glyphs, font.unicode, l.height);
    for (LabelledGlyph& labelled : font.glyphs) labelled.glyph.bottom = baseline - l.height;
    font.ascent = baseline;
    return font;
}

}  // namespace orvex
