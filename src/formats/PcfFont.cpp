/*
 * Decodes a PCF font by reading its tables one by one into the fields of a single reader, then
 * placing the glyphs. The order of the steps matters: the table of contents is what later lookups
 * search, the properties name the character set and give an ascent that the accelerators may
 * replace, and the metrics fix the glyph count that the bitmaps must match. The encodings come
 * last, because they decide which glyphs are cut from the bitmaps and at which codes. Numbers are
 * read through a bounds-checked table whose broken mark stays set, so a step can make several
 * reads and test once. The first failure ends the decode.
 */
#include "formats/PcfFont.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "charset/FontCharset.h"
#include "font/FontFile.h"
#include "formats/BaselineGlyphs.h"
#include "formats/CharsetCodes.h"

namespace orvex {

namespace {

using std::to_string;

constexpr std::uint8_t kMagic[] = {0x01, 'f', 'c', 'p'};

// The tables of the file, by type.
constexpr std::uint32_t kProperties = 1 << 0;
constexpr std::uint32_t kAccelerators = 1 << 1;
constexpr std::uint32_t kMetrics = 1 << 2;
constexpr std::uint32_t kBitmaps = 1 << 3;
constexpr std::uint32_t kEncodings = 1 << 5;
constexpr std::uint32_t kBdfAccelerators = 1 << 8;

// A table's format word: how its numbers and bitmaps are laid out.
constexpr std::uint32_t kCompressedMetrics = 0x100;
// Bits 2 and 3 of the word. ReadBitmap also takes the row padding from bits 0 and 1 and the unit
// size from bits 4 and 5, both as powers of two.
constexpr std::uint32_t kMostSignificantByteFirst = 1 << 2;
constexpr std::uint32_t kMostSignificantBitFirst = 1 << 3;

// An X11 font has at most 65536 glyphs: its encodings index them with 16 bits.
constexpr std::int64_t kMostGlyphs = 65536;

Failure Damaged(const std::string& why) {
    return Failure(ErrorKind::BadData, "not a PCF font, or a damaged one: " + why);
}

// One table's bytes, read in the byte order its format word gives. Every read is checked
// against the table's end: a read past it marks the table as broken and gives 0.
class Table {
public:
    Table(std::span<const std::uint8_t> bytes, const char* name) : bytes_(bytes), name_(name) {
        // The format word is read least significant byte first whatever it says, as the order of
        // the other numbers is known only from it. A table shorter than four bytes starts out
        // broken, with format 0.
        format_ = std::uint32_t(Unsigned(4, false));
    }

    std::uint32_t Format() const { return format_; }
    bool Broken() const { return broken_; }
    std::size_t At() const { return at_; }
    void Seek(std::size_t at) {
        // Seeking exactly to the end is allowed; going past it stops at the end and marks the
        // table broken. An earlier mark is kept.
        broken_ = broken_ || at > bytes_.size();
        at_ = std::min(at, bytes_.size());
    }
    std::span<const std::uint8_t> Rest() const { return bytes_.subspan(at_); }

    // Going through the unsigned type of the same width keeps the sign: FF FF FF FE, most
    // significant byte first, gives -2.
    std::int32_t Int32() { return std::int32_t(std::uint32_t(Unsigned(4, Msb()))); }
    std::int16_t Int16() { return std::int16_t(std::uint16_t(Unsigned(2, Msb()))); }
    std::uint8_t Byte() { return std::uint8_t(Unsigned(1, false)); }

    Failure Fail(const std::string& why) const { return Damaged("its " + name_ + " " + why); }
    Failure Ends() const { return Fail("end early"); }

private:
    bool Msb() const { return (format_ & kMostSignificantByteFirst) != 0; }

    std::uint64_t Unsigned(std::size_t size, bool msb) {
        // The position never passes the end, so the subtraction cannot wrap. A short read uses up
        // the rest, which makes later reads fail too instead of resuming out of step.
        if (bytes_.size() - at_ < size) {
            broken_ = true;
            at_ = bytes_.size();
            return 0;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            // Bytes are taken from the most significant down: 12 34 gives 0x1234 with msb set and
            // 0x3412 without.
            const std::uint64_t byte = bytes_[at_ + (msb ? i : size - 1 - i)];
            value = value << 8 | byte;
        }
        at_ += size;
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    std::string name_;
    std::uint32_t format_ = 0;
    std::size_t at_ = 0;
    bool broken_ = false;
};

// Distances from the glyph's origin on the baseline. Left 1, right 7, ascent 9 and descent 2 make
// a bitmap 6 wide and 11 high.
struct Metrics {
    int left = 0, right = 0, advance = 0, ascent = 0, descent = 0;
};

// The steps append to the fields without clearing them, so one reader serves one Read. It holds
// views of the file's bytes, which must outlive it.
class PcfReader {
public:
    PcfReader(std::span<const std::uint8_t> bytes, const UnicodeCodes& unicode,
              FontReadNotes* notes)
        : bytes_(bytes), unicode_(unicode), notes_(notes) {}

    Result<GlyphTable> Read() {
        if (Status read = ReadContents(); !read) return read.failure();
        if (Status read = ReadProperties(); !read) return read.failure();
        if (Status read = ReadAscent(); !read) return read.failure();
        if (Status read = ReadMetrics(); !read) return read.failure();
        if (Status read = ReadBitmapOffsets(); !read) return read.failure();
        // Built only after ReadProperties, which fills the three strings; a property the file
        // lacks leaves its string empty.
        CharsetCodes codes(X11Charset(registry_, encoding_, fontName_), unicode_);
        if (Status read = ReadGlyphs(codes); !read) return read.failure();
        // Refused only when no glyph was placed, some had no code, and no code was skipped.
        // Otherwise even an empty list goes on to PlaceOnBaseline.
        if (glyphs_.empty() && codes.Unplaced() > 0 && notes_->skippedCodes == 0)
            return NoGlyphThroughScript(int(metrics_.size()), unicode_.PageName());
        firsts_.NoteRepeats(*notes_);
        codes.Note(*notes_);
        return codes.Explained(PlaceOnBaseline(glyphs_, ascent_, notes_, BaselineSource::Stated));
    }

private:
    // Once stored, an entry's offset and trimmed size lie within the file, so Find can cut its
    // bytes without another check.
    struct Entry {
        std::uint32_t type, format, size, offset;
    };

    Status ReadContents() {
        if (bytes_.size() < 8 || !std::equal(std::begin(kMagic), std::end(kMagic), bytes_.begin()))
            return Damaged("it does not begin with the PCF mark");
        // The table of contents is a table without a format word: its first number, where a
        // table has its format, is the count of tables.
        Table header(bytes_.subspan(4), "table of contents");
        const std::int64_t count = header.Format();
        if (count > 64) return header.Fail("lists " + to_string(count) + " tables");
        for (std::int64_t i = 0; i < count; ++i) {
            // The table of contents is always least significant byte first.
            Entry entry{};
            for (std::uint32_t* field : {&entry.type, &entry.format, &entry.size, &entry.offset}) {
                std::uint32_t value = 0;
                // Put together byte by byte because Int32 would follow the format word, which here
                // is the table count: a count of 4 has the byte-order bit set and would reverse
                // the numbers.
                for (int b = 0; b < 4; ++b) value |= std::uint32_t(header.Byte()) << (8 * b);
                *field = value;
            }
            if (header.Broken()) return header.Ends();
            if (entry.offset > bytes_.size()) return Damaged("a table lies outside the file");
            // Some writers give the last table a size past the end of the file; what is there
            // is the table.
            entry.size =
                std::uint32_t(std::min<std::size_t>(entry.size, bytes_.size() - entry.offset));
            entries_.push_back(entry);
        }
        return {};
    }

    // The first entry of a type wins, and each call gives a fresh table positioned after its
    // format word. The caller decides what absence means: properties and accelerators may be
    // missing; metrics, bitmaps and encodings may not.
    std::optional<Table> Find(std::uint32_t type, const char* name) const {
        for (const Entry& entry : entries_)
            if (entry.type == type) return Table(bytes_.subspan(entry.offset, entry.size), name);
        return std::nullopt;
    }

    Status ReadProperties() {
        std::optional<Table> table = Find(kProperties, "properties");
        if (!table) return {};
        const std::int32_t count = table->Int32();
        if (count < 0 || count > 4096) return table->Fail("count " + to_string(count));
        struct Property {
            std::int32_t name;
            bool isString;
            std::int32_t value;
        };
        std::vector<Property> properties;
        // The records hold offsets into strings that follow them, so they are kept until the
        // strings are found. Reads past the end give 0 and are caught by the test after the string
        // size.
        for (std::int32_t i = 0; i < count; ++i) {
            Property p{};
            p.name = table->Int32();
            p.isString = table->Byte() != 0;
            p.value = table->Int32();
            properties.push_back(p);
        }
        // Each record takes 9 bytes, and the records are padded to a multiple of four. Five take
        // 45, so 3 are skipped to reach 48; since 9 leaves 1 when divided by 4, the count alone
        // gives the remainder.
        if (count % 4) table->Seek(table->At() + std::size_t(4 - count % 4));
        const std::int32_t stringSize = table->Int32();
        if (table->Broken()) return table->Ends();
        // A string size beyond the table is cut to what is there, and a negative one counts as 0.
        const std::span<const std::uint8_t> strings = table->Rest().first(
            std::min<std::size_t>(table->Rest().size(), std::size_t(std::max(stringSize, 0))));
        // A text runs to its zero byte, or to the end of the strings when there is none. An offset
        // outside them gives nothing, which the callers refuse.
        const auto text = [&](std::int32_t offset) -> std::optional<std::string> {
            if (offset < 0 || std::size_t(offset) >= strings.size()) return std::nullopt;
            const auto begin = strings.begin() + offset;
            const auto end = std::find(begin, strings.end(), std::uint8_t(0));
            return std::string(begin, end);
        };
        for (const Property& p : properties) {
            const std::optional<std::string> name = text(p.name);
            if (!name) return table->Fail("name a property outside their strings");
            if (p.isString) {
                const std::optional<std::string> value = text(p.value);
                if (!value) return table->Fail("give " + *name + " a text outside their strings");
                if (*name == "CHARSET_REGISTRY") registry_ = *value;
                if (*name == "CHARSET_ENCODING") encoding_ = *value;
                if (*name == "FONT") fontName_ = *value;
            } else if (*name == "FONT_ASCENT") {
                // Stands only if ReadAscent, which runs later, finds no accelerators.
                ascent_ = p.value;
            }
        }
        return {};
    }

    // The accelerators' font ascent, which X lines the font's glyphs up by; the BDF
    // accelerators where both are there, as they hold the BDF source's values.
    Status ReadAscent() {
        for (std::uint32_t type : {kBdfAccelerators, kAccelerators}) {
            std::optional<Table> table = Find(type, "accelerators");
            if (!table) continue;
            // The format word is already read, so this moves from byte 4 to byte 12, where the
            // ascent is.
            table->Seek(table->At() + 8);  // seven flags and a byte of padding
            const std::int32_t ascent = table->Int32();
            // A preferred table that ends early is refused; the other one is not tried in its
            // place.
            if (table->Broken()) return table->Ends();
            ascent_ = ascent;
            return {};
        }
        return {};
    }

    Status ReadMetrics() {
        std::optional<Table> table = Find(kMetrics, "metrics");
        if (!table) return Damaged("it has no metrics");
        const bool compressed = (table->Format() & kCompressedMetrics) != 0;
        // The compressed count has 16 bits and goes through the unsigned type, so 40000 glyphs do
        // not turn into a negative number.
        const std::int64_t count = compressed ? std::uint16_t(table->Int16()) : table->Int32();
        if (count < 0 || count > kMostGlyphs) return table->Fail("count " + to_string(count));
        // A glyph takes five single bytes when compressed, else six 16-bit numbers. Testing the
        // whole size first keeps a false count from filling the list.
        if (std::uint64_t(count) * (compressed ? 5 : 12) > table->Rest().size())
            return table->Ends();
        for (std::int64_t i = 0; i < count; ++i) {
            Metrics m;
            // Compressed values are stored with 0x80 added: 0x85 is 5 and 0x7E is -2.
            for (int* value : {&m.left, &m.right, &m.advance, &m.ascent, &m.descent})
                *value = compressed ? int(table->Byte()) - 0x80 : table->Int16();
            // Not used, but it must be read to reach the next glyph's metrics.
            if (!compressed) table->Int16();  // the attributes
            metrics_.push_back(m);
        }
        if (table->Broken()) return table->Ends();
        return {};
    }

    Status ReadBitmapOffsets() {
        std::optional<Table> table = Find(kBitmaps, "bitmaps");
        if (!table) return Damaged("it has no bitmaps");
        bitmapFormat_ = table->Format();
        const std::int32_t count = table->Int32();
        // With equal counts, an index checked against metrics_ is valid for bitmapOffsets_ too.
        if (count < 0 || std::size_t(count) != metrics_.size())
            return table->Fail("count " + to_string(count) + " for " + to_string(metrics_.size()) +
                               " glyphs' metrics");
        // Four bytes for each offset and 16 for the four sizes that follow them.
        if (std::uint64_t(count) * 4 + 16 > table->Rest().size()) return table->Ends();
        // The offsets are checked only in ReadBitmap, so a bad one matters only if its glyph is
        // placed.
        for (std::int32_t i = 0; i < count; ++i) bitmapOffsets_.push_back(table->Int32());
        std::array<std::int32_t, 4> sizes{};
        for (std::int32_t& size : sizes) size = table->Int32();
        // There is one size for each possible row padding; the low two bits pick the one this file
        // uses, as they do for the padding in ReadBitmap.
        const std::int32_t size = sizes[bitmapFormat_ & 3];
        if (table->Broken() || size < 0 || std::size_t(size) > table->Rest().size())
            return table->Ends();
        bitmaps_ = table->Rest().first(std::size_t(size));
        return {};
    }

    // The glyphs in the order of their codes, each the first at its code.
    Status ReadGlyphs(CharsetCodes& codes) {
        std::optional<Table> table = Find(kEncodings, "encodings");
        if (!table) return Damaged("it has no encodings");
        const int firstColumn = table->Int16(), lastColumn = table->Int16();
        const int firstRow = table->Int16(), lastRow = table->Int16();
        table->Int16();  // the default character
        if (table->Broken()) return table->Ends();
        // One end of each range is enough to test, as the loops run from first to last. A range
        // whose last is below its first gives no glyphs.
        if (firstColumn < 0 || lastColumn > 255 || firstRow < 0 || lastRow > 255)
            return table->Fail("range is outside the two bytes of a code");
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column) {
                // The indices are stored row by row with one for every cell, so each must be read
                // even when the cell has no glyph.
                const std::uint16_t index = std::uint16_t(table->Int16());
                // Tested before the index is used, as a failed read gives 0, which would pass for
                // the first glyph.
                if (table->Broken()) return table->Ends();
                if (index == 0xFFFF) continue;  // no glyph at this code
                if (index >= metrics_.size()) return table->Fail("name a glyph it does not have");
                // The row is the high byte of the encoding: row 0x30 and column 0x42 make 0x3042.
                if (Status read = OfferGlyph(codes, row << 8 | column, index); !read) return read;
            }
        return {};
    }

    Status OfferGlyph(CharsetCodes& codes, long encoding, std::size_t index) {
        const std::optional<long> code = codes.CodeOf(encoding, "");
        // Glyphs without a code and repeats leave here, before the size and bitmap checks, so a
        // fault in one of them does not refuse the font.
        if (!code || !firsts_.Take(*code, *notes_)) return {};
        const Metrics& m = metrics_[index];
        const std::string prefix = CodeNotePrefix(int(*code));
        const int width = m.right - m.left, height = m.ascent + m.descent;
        // Both sizes are tested before the raster is made from them; right below left, for
        // instance, would give a negative width.
        for (const auto& [name, value] : {std::pair{"Width ", width}, std::pair{"Height ", height}})
            if (value < 0 || value > fontfile::kMaxValue)
                return Status::Fail(
                    ErrorKind::DoesNotFit,
                    prefix + name + to_string(value) + ", and the font file holds only 0 to 255");
        // The bottom is measured upwards from the baseline, so a descent of 2 gives -2, and a
        // descent of -3 lifts the glyph 3 rows above it.
        BaselineGlyph glyph{int(*code), PixelGrid(width, height), width, height, m.left, -m.descent,
                            m.advance};
        if (Status read = ReadBitmap(glyph, bitmapOffsets_[index]); !read) return read;
        glyphs_.push_back(std::move(glyph));
        return {};
    }

    // The rows of a glyph's bitmap, each padded to whole units of the format's size, with the
    // bits and bytes in the format's order.
    Status ReadBitmap(BaselineGlyph& glyph, std::int32_t offset) {
        const std::size_t pad = std::size_t(1) << (bitmapFormat_ & 3);
        const std::size_t unit = std::size_t(1) << ((bitmapFormat_ >> 4) & 3);
        const bool msbit = (bitmapFormat_ & kMostSignificantBitFirst) != 0;
        const bool msbyte = (bitmapFormat_ & kMostSignificantByteFirst) != 0;
        // Bytes run from the left within a unit when their order is the bits' order.
        const bool swapped = unit > 1 && msbit != msbyte;
        const std::size_t rowBytes = (std::size_t(glyph.width) + 7) / 8;
        // Rounded up to whole padding units: 9 pixels need 2 bytes, and with a padding of 4 the
        // row takes 4.
        const std::size_t stride = (rowBytes + pad - 1) / pad * pad;
        const std::size_t size = stride * std::size_t(glyph.height);
        // The offset is tested first, so the subtraction cannot wrap below zero.
        if (offset < 0 || std::size_t(offset) > bitmaps_.size() ||
            size > bitmaps_.size() - std::size_t(offset))
            return Damaged(CodeNotePrefix(glyph.code) + "its bitmap lies outside the bitmaps");
        const std::uint8_t* rows = bitmaps_.data() + offset;
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                std::size_t byte = std::size_t(x) / 8;
                // Mirrors the byte within its unit: with units of 4, byte 1 becomes 2 and byte 5
                // becomes 6.
                if (swapped) byte = byte / unit * unit + (unit - 1 - byte % unit);
                const std::uint8_t bits = rows[std::size_t(y) * stride + byte];
                // Column 3 is bit 0x10 when the most significant bit is leftmost, else 0x08.
                const int bit = msbit ? 0x80 >> (x % 8) : 1 << (x % 8);
                if (bits & bit) glyph.raster.Set(x, y, PixelGrid::kInk);
            }
        return {};
    }

    std::span<const std::uint8_t> bytes_;
    const UnicodeCodes& unicode_;
    FontReadNotes* notes_;
    std::vector<Entry> entries_;
    std::string registry_, encoding_, fontName_;
    // Stays empty when neither the properties nor the accelerators give an ascent, and is handed
    // to PlaceOnBaseline that way.
    std::optional<int> ascent_;
    std::vector<Metrics> metrics_;
    std::uint32_t bitmapFormat_ = 0;
    std::vector<std::int32_t> bitmapOffsets_;
    // A view into the file's bytes, not a copy.
    std::span<const std::uint8_t> bitmaps_;
    std::vector<BaselineGlyph> glyphs_;
    FirstOfEachCode firsts_;
};

}  // namespace

Result<GlyphTable> DecodePcf(std::span<const std::uint8_t> bytes, const UnicodeCodes& unicode,
                             FontReadNotes* notes) {
    // The reader is given the notes object that ReadWithNotes passes in, so it can write notes
    // even when the caller wants none.
    return ReadWithNotes(
        notes, [&](FontReadNotes& found) { return PcfReader(bytes, unicode, &found).Read(); });
}

}  // namespace orvex
