/*
 * Turns a font and what is known of its source into the bytes of a recovery file, and such bytes
 * back into a record. EncodeRecovery writes the text fields and then the 256 glyphs;
 * DecodeRecovery takes them in the same order through a Reader that only moves forward. Fields are
 * not searched for, so a change to their order, names or sizes has to be made in both functions.
 * Decoding ends at the first part that is missing or malformed and returns a failure naming it,
 * never a half-filled record.
 */
#include "font/RecoveryRecord.h"

#include <bit>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

namespace {

// The file starts with lines of text, one field each in a fixed order, so that it can be
// looked at with any viewer; the glyphs follow as bytes, each row's packed cells as they lie
// in memory, so that even a font of the largest glyphs is kept in a moment.
constexpr std::string_view kFirstLine = "Orvex Font recovery 1";
constexpr std::string_view kGlyphsLine = "glyphs";
// Tested before a grid is made, since the two bytes of a stored extent could say up to 65535.
constexpr int kLargestExtent = 32767;  // a grid is never wider or taller than an int16 value

// Used in both directions. A kind without a row here would be written as an empty name, which
// DecodeRecovery refuses.
constexpr std::pair<FontSource::Kind, std::string_view> kKindNames[] = {
    {FontSource::Kind::None, "none"},
    {FontSource::Kind::FontFile, "font-file"},
    {FontSource::Kind::ArchiveEntry, "archive-entry"},
    {FontSource::Kind::OtherFormat, "other-format"},
};

// A file name or a script name as one word of printable ASCII: any other byte, the space
// and "%" become "%" and two hexadecimal digits, so every name comes back byte for byte.
std::string Escaped(std::string_view text) {
    // "a b%" becomes "a%20b%25". A line break in a name becomes "%0A", so it cannot end the
    // field's line early.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string word;
    for (unsigned char c : text) {
        if (c > 0x20 && c < 0x7F && c != '%') {
            word += char(c);
        } else {
            word += '%';
            word += kDigits[c >> 4];
            word += kDigits[c & 15];
        }
    }
    return word;
}

// The reverse of Escaped; nothing when a "%" is not followed by two hexadecimal digits.
std::optional<std::string> Unescaped(std::string_view word) {
    std::string text;
    for (std::size_t at = 0; at < word.size(); ++at) {
        if (word[at] != '%') {
            text += word[at];
            continue;
        }
        unsigned value = 0;
        // Keeps the two digits inside the word: in one that ends in "%4" only two characters are
        // left, and reading on would pass its end.
        if (word.size() - at < 3) return std::nullopt;
        const auto [end, error] =
            std::from_chars(word.data() + at + 1, word.data() + at + 3, value, 16);
        // from_chars also succeeds on a single digit, as in "%4G", so the end is checked as well.
        if (error != std::errc() || end != word.data() + at + 3) return std::nullopt;
        text += char(value);
        at += 2;
    }
    return text;
}

std::size_t GridWords(const PixelGrid& grid) {
    return std::size_t(grid.Rows()) * std::size_t(grid.WordsPerRow());
}

// Lowest byte first, on any machine: 0x1234 in two bytes is written as 34 12.
void PutInt(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// Reads the parts of a recovery file from the front, failing once anything is missing.
class Reader {
public:
    // Keeps a view, not a copy: the bytes must outlive the reader and the lines it returns.
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The next line without its line break. A last line with no break counts as missing, and the
    // position then stays where it was.
    std::optional<std::string_view> Line() {
        for (std::size_t end = at_; end < bytes_.size(); ++end)
            if (bytes_[end] == '\n') {
                const std::string_view line(reinterpret_cast<const char*>(bytes_.data()) + at_,
                                            end - at_);
                at_ = end + 1;
                return line;
            }
        return std::nullopt;
    }

    // The value of the next line, which must be `key value`.
    std::optional<std::string_view> Field(std::string_view key) {
        const std::optional<std::string_view> line = Line();
        // The space after the key must be there even when the value is empty, as for the script of
        // a Western font. The size is tested before that character is read.
        if (!line || !line->starts_with(key) || line->size() < key.size() + 1 ||
            (*line)[key.size()] != ' ')
            return std::nullopt;
        return line->substr(key.size() + 1);
    }

    // The reverse of PutInt, for at most 8 bytes. Nothing is consumed when fewer are left.
    std::optional<std::uint64_t> Int(int bytes) {
        if (bytes_.size() - at_ < std::size_t(bytes)) return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= std::uint64_t(bytes_[at_ + i]) << (8 * i);
        at_ += std::size_t(bytes);
        return value;
    }

    std::size_t Left() const { return bytes_.size() - at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// The whole text must be the number: "12x" fails, and so does an empty text.
template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseStamp(std::string_view text, FileStamp& stamp) {
    std::string_view parts[5];
    // Cuts the text at its spaces into five parts. With too few numbers a part stays empty and
    // ParseNumber refuses it; with a sixth, `text` is not empty at the end.
    for (std::string_view& part : parts) {
        const std::size_t space = text.find(' ');
        part = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    return text.empty() && ParseNumber(parts[0], stamp.device) &&
           ParseNumber(parts[1], stamp.inode) && ParseNumber(parts[2], stamp.size) &&
           ParseNumber(parts[3], stamp.modifiedNs) && ParseNumber(parts[4], stamp.changedNs);
}

Result<RecoveryRecord> Damaged(const std::string& what) {
    return Result<RecoveryRecord>::Fail(ErrorKind::BadData, "it is damaged: " + what);
}

}  // namespace

std::vector<std::uint8_t> EncodeRecovery(const RecoveryRecord& record) {
    return EncodeRecovery(record.font, {}, record.source, record.keptAt);
}

// Encodes `font` as if `changedGlyphs` had been put into it, without copying the table. `buffer`
// only lends its memory; what it held is dropped.
std::vector<std::uint8_t> EncodeRecovery(const GlyphTable& font,
                                         const std::map<int, Glyph>& changedGlyphs,
                                         const FontSource& source, std::int64_t keptAt,
                                         std::vector<std::uint8_t> buffer) {
    const auto glyphAt = [&](int code) -> const Glyph& {
        const auto changed = changedGlyphs.find(code);
        return changed == changedGlyphs.end() ? font[code] : changed->second;
    };
    const FileStamp& stamp = source.identity.stamp;
    std::string kind;
    for (const auto& [value, name] : kKindNames)
        if (value == source.kind) kind = name;
    const std::string text =
        std::string(kFirstLine) + "\nkept-at " + std::to_string(keptAt) + "\nsource " + kind +
        "\npath " + Escaped(source.path.native()) + "\nscript " + Escaped(source.script) +
        "\nstamp " + std::to_string(stamp.device) + ' ' + std::to_string(stamp.inode) + ' ' +
        std::to_string(stamp.size) + ' ' + std::to_string(stamp.modifiedNs) + ' ' +
        std::to_string(stamp.changedNs) + "\nfont-hash " + HexOf(source.identity.fontHash) + '\n' +
        std::string(kGlyphsLine) + '\n';
    // Adds up the exact size so that the output is allocated at most once. A glyph takes six
    // values of two bytes and 8 bytes for each word of its grid: 12 + 8 = 20 for a grid of 1 x 1.
    std::size_t size = text.size();
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
        size += 12 + 8 * GridWords(glyphAt(code).Pixels);
    std::vector<std::uint8_t> out = std::move(buffer);
    // clear() keeps the capacity, so a buffer handed back from an earlier call can often be filled
    // without a new allocation.
    out.clear();
    out.reserve(size);
    out.insert(out.end(), text.begin(), text.end());
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = glyphAt(code);
        for (std::int16_t value : {glyph.Width, glyph.Height, glyph.ScreenX, glyph.ScreenY})
            PutInt(out, std::uint16_t(value), 2);
        const PixelGrid& grid = glyph.Pixels;
        // The grid's own extents are stored beside Width and Height, because a grid may be larger
        // than the glyph's box.
        PutInt(out, std::uint64_t(grid.Columns()), 2);
        PutInt(out, std::uint64_t(grid.Rows()), 2);
        // An empty grid ends with its two extents; it has no row to point at.
        if (GridWords(grid) == 0) continue;
        // The rows lie one after another in the grid: on a little-endian machine they are
        // the file's bytes as they stand.
        if constexpr (std::endian::native == std::endian::little) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(grid.RowWords(0));
            out.insert(out.end(), bytes, bytes + 8 * GridWords(grid));
        } else {
            for (int y = 0; y < grid.Rows(); ++y)
                for (int word = 0; word < grid.WordsPerRow(); ++word)
                    PutInt(out, grid.RowWords(y)[word], 8);
        }
    }
    return out;
}

Result<RecoveryRecord> DecodeRecovery(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    // An empty file, or one without a line break, gives no line and is refused here too.
    if (reader.Line() != kFirstLine)
        return Result<RecoveryRecord>::Fail(ErrorKind::BadData,
                                            "it is not a recovery file of this program");
    RecoveryRecord record;
    FontSource& source = record.source;
    const auto keptAt = reader.Field("kept-at");
    if (!keptAt || !ParseNumber(*keptAt, record.keptAt)) return Damaged("no time");
    const auto kind = reader.Field("source");
    bool known = false;
    // A missing field equals none of the names, so it ends in the same failure as an unknown one.
    for (const auto& [value, name] : kKindNames)
        if (kind == name) source.kind = value, known = true;
    if (!known) return Damaged("no kind of source");
    const auto path = reader.Field("path");
    const auto pathText = path ? Unescaped(*path) : std::nullopt;
    if (!pathText) return Damaged("no source path");
    source.path = *pathText;
    const auto script = reader.Field("script");
    const auto scriptText = script ? Unescaped(*script) : std::nullopt;
    if (!scriptText) return Damaged("no script");
    source.script = *scriptText;
    const auto stamp = reader.Field("stamp");
    if (!stamp || !ParseStamp(*stamp, source.identity.stamp)) return Damaged("no file stamp");
    const auto hash = reader.Field("font-hash");
    const auto hashValue = hash ? HashFromHex(*hash) : std::nullopt;
    if (!hashValue) return Damaged("no font hash");
    source.identity.fontHash = *hashValue;
    if (reader.Line() != kGlyphsLine) return Damaged("no glyphs");

    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        Glyph& glyph = record.font[code];
        for (std::int16_t* value : {&glyph.Width, &glyph.Height, &glyph.ScreenX, &glyph.ScreenY}) {
            const auto read = reader.Int(2);
            if (!read) return Damaged("glyph " + std::to_string(code) + " is cut off");
            *value = std::int16_t(std::uint16_t(*read));
        }
        const auto columns = reader.Int(2), rows = reader.Int(2);
        if (!columns || !rows) return Damaged("glyph " + std::to_string(code) + " is cut off");
        if (*columns > kLargestExtent || *rows > kLargestExtent)
            return Damaged("glyph " + std::to_string(code) + " has a grid too large");
        // Whole words to a row: 70 columns and 3 rows give (70 + 63) / 64 = 2 words a row, 6 in
        // all.
        const std::uint64_t words = (*columns + 63) / 64 * *rows;
        // Compared before the grid is made, so damaged extents cannot ask for more memory than the
        // file has bytes for. It also guarantees that each Int(8) below finds its bytes.
        if (words > reader.Left() / 8)
            return Damaged("glyph " + std::to_string(code) + " is cut off");
        PixelGrid grid{int(*columns), int(*rows)};
        for (int y = 0; y < grid.Rows(); ++y)
            for (int word = 0; word < grid.WordsPerRow(); ++word) {
                std::uint64_t bits = *reader.Int(8);
                // Bits past the last column are always 0 in a grid.
                const int past = grid.Columns() - 64 * word;
                // With 70 columns the second word has `past` = 6 and keeps its low 6 bits. A full
                // word is left alone, as a shift by 64 is undefined. Stray bits would make grids
                // that look the same compare unequal, and NextChange relies on their being 0.
                if (past < 64) bits &= (std::uint64_t(1) << past) - 1;
                grid.RowWords(y)[word] = bits;
            }
        glyph.Pixels = std::move(grid);
    }
    // The last glyph has to end the file exactly; surplus bytes mean that the sizes read do not
    // match what was written.
    if (reader.Left() != 0) return Damaged("bytes follow the last glyph");
    return record;
}

}  // namespace orvex
