#include "formats/BdfFont.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "font/FontFile.h"
#include "formats/BaselineGlyphs.h"
#include "formats/CharsetCodes.h"
#include "formats/TextLines.h"

#include <vector>

namespace orvex {

namespace {

using std::to_string;

constexpr int kPointSize = kLineHeight;  // at 72 dpi, one point to the pixel
constexpr int kResolution = 72;
// Each glyph we write is named after its code: "code65".
constexpr std::string_view kGlyphNamePrefix = "code";
// Our own properties: the game's line above and below the baseline, which FONT_ASCENT and
// FONT_DESCENT give too unless another program changed them or the baseline lies below the
// line.
constexpr char kLineAscent[] = "ORVEXFONT_LINE_ASCENT";
constexpr std::string_view kLineDescent = "ORVEXFONT_LINE_DESCENT";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Hex digits of a row of width columns: whole bytes, the leftmost column in the top bit.
// A row of no columns is written as one zero byte, which readers ignore for such a glyph.
constexpr int RowDigits(int width) {
    return 2 * std::max((width + 7) / 8, 1);
}

// A hex digit's four columns, the leftmost in its top bit, as the grid packs them (the
// leftmost in the lowest bit), and back: the table is its own inverse.
constexpr std::uint8_t kTurned[] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};

// The hex digit of columns x to x + 3 of row y, the leftmost in its top bit; columns from
// `width` on, and those outside the grid, as no ink.
char RowDigit(const Glyph& glyph, int x, int y) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const PixelGrid& grid = glyph.Pixels;
    if (x >= grid.Columns() || y >= grid.Rows()) return '0';
    const std::uint64_t columns = grid.RowWords(y)[x / 64] >> (x % 64) & 15u;
    const int inside = std::clamp(int(glyph.Width) - x, 0, 4);
    return kHex[kTurned[columns & ((1u << inside) - 1)]];
}

// The row made whole, then written in one piece.
void AppendRow(TextWriter& out, const Glyph& glyph, int y) {
    std::array<char, RowDigits(fontfile::kMaxValue) + 1> row;  // CheckFontFits held Width to 255
    const int digits = RowDigits(glyph.Width);
    for (int d = 0; d < digits; ++d) row[std::size_t(d)] = RowDigit(glyph, 4 * d, y);
    row[std::size_t(digits)] = '\n';
    out << std::string_view(row.data(), std::size_t(digits) + 1);
}

// The keywords the reader acts on; it passes over any other.
enum class Keyword {
    Other,
    Comment,
    StartFont,
    EndFont,
    Font,
    StartProperties,
    EndProperties,
    FontAscent,
    LineAscent,
    CharsetRegistry,
    CharsetEncoding,
    StartChar,
    Encoding,
    DWidth,
    Bbx,
    Bitmap,
    EndChar,
};

// Whether `word`, which has the keyword's length, is the keyword: its last letter first, as
// no keyword ends in a hex digit and most lines are a bitmap's rows.
template <std::size_t N>
bool Is(const char* word, const char (&keyword)[N]) {
    return word[N - 2] == keyword[N - 2] && std::memcmp(word, keyword, N - 1) == 0;
}

// A line's first word as a keyword. Every line is looked up, so the word's length and one of
// its letters pick the only keyword it can be, and one comparison confirms it.
Keyword KeywordOf(std::string_view text) {
    const char* const word = text.data();
    switch (text.size()) {
        case 3:
            return Is(word, "BBX") ? Keyword::Bbx : Keyword::Other;
        case 4:
            return Is(word, "FONT") ? Keyword::Font : Keyword::Other;
        case 6:
            if (word[0] == 'B') return Is(word, "BITMAP") ? Keyword::Bitmap : Keyword::Other;
            return Is(word, "DWIDTH") ? Keyword::DWidth : Keyword::Other;
        case 7:
            if (word[0] == 'C') return Is(word, "COMMENT") ? Keyword::Comment : Keyword::Other;
            if (word[3] == 'F') return Is(word, "ENDFONT") ? Keyword::EndFont : Keyword::Other;
            return Is(word, "ENDCHAR") ? Keyword::EndChar : Keyword::Other;
        case 8:
            return Is(word, "ENCODING") ? Keyword::Encoding : Keyword::Other;
        case 9:
            if (word[5] == 'F') return Is(word, "STARTFONT") ? Keyword::StartFont : Keyword::Other;
            return Is(word, "STARTCHAR") ? Keyword::StartChar : Keyword::Other;
        case 11:
            return Is(word, "FONT_ASCENT") ? Keyword::FontAscent : Keyword::Other;
        case 13:
            return Is(word, "ENDPROPERTIES") ? Keyword::EndProperties : Keyword::Other;
        case 15:
            return Is(word, "STARTPROPERTIES") ? Keyword::StartProperties : Keyword::Other;
        case 16:
            if (word[8] == 'R')
                return Is(word, "CHARSET_REGISTRY") ? Keyword::CharsetRegistry : Keyword::Other;
            return Is(word, "CHARSET_ENCODING") ? Keyword::CharsetEncoding : Keyword::Other;
        case sizeof kLineAscent - 1:
            return Is(word, kLineAscent) ? Keyword::LineAscent : Keyword::Other;
        default:
            return Keyword::Other;
    }
}

// Reads a BDF line by line. Keywords it does not use are passed over, as the format asks.
class BdfReader {
public:
    BdfReader(std::span<const std::uint8_t> bytes, const UnicodeCodes& unicode,
              FontReadNotes* notes)
        : lines_(bytes), unicode_(unicode), notes_(notes) {}

    Result<GlyphTable> Read() {
        if (Status read = ReadFont(); !read) return read.failure();
        // A program that does not know a font's encoding may write every glyph at
        // "ENCODING -1"; such a file has glyphs but no code for any of them.
        if (glyphs_.empty() && unencoded_ > 0 && unencoded_ == glyphCount_)
            return Result<GlyphTable>::Fail(
                "no glyph has a code: every one is at ENCODING -1 without a code of its own "
                "beside it, as programs write fonts whose encoding they do not know");
        if (!codes_) codes_.emplace(X11Charset(registry_, encoding_, fontName_), unicode_);
        if (glyphs_.empty() && codes_->Unplaced() > 0 && notes_->skippedCodes == 0)
            return NoGlyphThroughScript(glyphCount_, unicode_.PageName());
        firsts_.NoteRepeats(*notes_);
        codes_->Note(*notes_);
        return codes_->Explained(PlaceOnBaseline(glyphs_, lineTop_ ? lineTop_ : ascent_, notes_,
                                                 BaselineSource::Stated));
    }

private:
    Failure Fail(std::string message) const {
        return Failure(ErrorKind::BadData, "line " + to_string(lines_.Number()) + ": " + message);
    }

    // The words of the next line that holds any, or false at the end of the file. No line
    // the reader uses has more than five words; a sixth shows that it has too many.
    bool NextWords() {
        while (true) {
            if (started_) lines_.Advance();
            started_ = true;
            if (lines_.AtEnd()) return false;
            words_.Split(lines_.Line());
            if (words_.empty()) continue;
            keyword_ = KeywordOf(words_[0]);
            if (keyword_ != Keyword::Comment) return true;
        }
    }

    // The line's keyword as written, for messages.
    std::string KeywordText() const { return std::string(words_[0]); }

    // The numbers after a line's keyword, held in place rather than on the heap, as several
    // such lines are read for every glyph. A line has at most six words (NextWords).
    struct LineNumbers {
        std::array<int, 5> values{};
        std::size_t count = 0;
        std::size_t size() const { return count; }
        int operator[](std::size_t i) const { return values[i]; }
        void push_back(int value) { values.at(count++) = value; }
    };

    // The n numbers after the keyword into numbers_, or a failure naming the keyword.
    Status Numbers(std::size_t count, std::size_t optional = 0) {
        LineNumbers& values = numbers_;
        values.count = 0;
        if (words_.size() < 1 + count || words_.size() > 1 + count + optional)
            return Fail(KeywordText() + " needs " + to_string(count) + " numbers");
        for (std::size_t i = 1; i < words_.size(); ++i) {
            const std::optional<int> value = ParseInt(words_[i]);
            if (!value)
                return Fail(KeywordText() + ": \"" + std::string(words_[i]) +
                            "\" is not a number in range");
            values.push_back(*value);
        }
        return {};
    }

    Status ReadFont() {
        if (!NextWords() || keyword_ != Keyword::StartFont)
            return Status::Fail("not a BDF font: it does not begin with STARTFONT");
        while (NextWords()) {
            if (keyword_ == Keyword::EndFont) return {};
            if (keyword_ == Keyword::Font) {
                // The name may hold spaces: it is the rest of the line.
                fontName_ = std::string(Trimmed(Trimmed(lines_.Line()).substr(4)));
            } else if (keyword_ == Keyword::StartProperties) {
                if (Status read = ReadProperties(); !read) return read.failure();
            } else if (keyword_ == Keyword::StartChar) {
                // The properties, which come before the glyphs, have said the character set.
                if (!codes_) codes_.emplace(X11Charset(registry_, encoding_, fontName_), unicode_);
                if (Status read = ReadGlyph(); !read) return read.failure();
            }
        }
        return Status::Fail("the file ends before ENDFONT");
    }

    Status ReadProperties() {
        while (NextWords()) {
            if (keyword_ == Keyword::EndProperties) return {};
            if (keyword_ == Keyword::FontAscent || keyword_ == Keyword::LineAscent) {
                if (Status read = Numbers(1); !read) return read;
                (keyword_ == Keyword::FontAscent ? ascent_ : lineTop_) = numbers_[0];
            } else if (keyword_ == Keyword::CharsetRegistry && words_.size() == 2) {
                registry_ = Unquoted(words_[1]);
            } else if (keyword_ == Keyword::CharsetEncoding && words_.size() == 2) {
                encoding_ = Unquoted(words_[1]);
            }
        }
        return Status::Fail("the file ends before ENDPROPERTIES");
    }

    static std::string Unquoted(std::string_view word) {
        std::string text(word);
        std::erase(text, '"');
        return text;
    }

    Status ReadGlyph() {
        const std::string_view name = words_.size() > 1 ? words_[1] : std::string_view();
        std::optional<long> code;
        std::optional<int> advance;
        std::optional<LineNumbers> box;
        while (true) {
            if (!NextWords())
                return Status::Fail("the file ends inside glyph " + std::string(name));
            if (keyword_ == Keyword::EndChar || keyword_ == Keyword::Bitmap) break;
            if (keyword_ == Keyword::StartChar || keyword_ == Keyword::EndFont)
                return Fail("glyph " + std::string(name) + " has no ENDCHAR");
            if (keyword_ == Keyword::Encoding) {
                if (Status read = Numbers(1, 1); !read) return read;
                code = CodeOfEncoding(numbers_, name);
                if (!code) {
                    ++glyphCount_;
                    return SkipBitmap();
                }
            } else if (keyword_ == Keyword::DWidth) {
                if (Status read = Numbers(2); !read) return read;
                advance = numbers_[0];
            } else if (keyword_ == Keyword::Bbx) {
                if (Status read = Numbers(4); !read) return read;
                box = numbers_;
            }
        }
        if (!code) return Fail("glyph " + std::string(name) + " has no ENCODING");
        ++glyphCount_;
        if (!firsts_.Take(*code, *notes_)) return SkipBitmap();
        if (!box) return Fail("code " + to_string(*code) + ": the glyph has no BBX");
        const LineNumbers& bbx = *box;
        for (int i = 0; i < 2; ++i) {
            if (bbx[i] < 0 || bbx[i] > fontfile::kMaxValue)
                return Fail("code " + to_string(*code) + ": " + (i == 0 ? "Width " : "Height ") +
                            to_string(bbx[i]) + ", and the font file holds only 0 to 255");
        }
        BaselineGlyph glyph{int(*code), PixelGrid(), bbx[0], bbx[1], bbx[2], bbx[3], advance};
        if (Status read = ReadBitmap(glyph); !read) return read.failure();
        // At most one glyph of each code is kept: room for all at once, not grown by moves.
        if (glyphs_.empty()) glyphs_.reserve(GlyphTable::kGlyphCount);
        glyphs_.push_back(std::move(glyph));
        return {};
    }

    // Rows of hex digits up to ENDCHAR, when the glyph has a bitmap.
    Status ReadBitmap(BaselineGlyph& glyph) {
        const auto fail = [&](const std::string& message) {
            return Fail(CodeNotePrefix(glyph.code) + message);
        };
        int y = 0;
        if (keyword_ == Keyword::Bitmap) {
            const int needed = glyph.width == 0 ? 0 : RowDigits(glyph.width);
            while (true) {
                if (!NextWords())
                    return Status::Fail(CodeNotePrefix(glyph.code) + "the file ends in its bitmap");
                if (keyword_ == Keyword::EndChar) break;
                if (y == glyph.height)
                    return fail("more bitmap rows than its Height " + to_string(glyph.height));
                const std::string_view row = words_[0];
                if (words_.size() > 1 || int(row.size()) < needed ||
                    !std::all_of(row.begin(), row.end(), [](char c) { return HexDigit(c) >= 0; }))
                    return fail("a bitmap row needs " + to_string(needed) +
                                " hex digits for its Width " + to_string(glyph.width));
                for (int x = 0; x < glyph.width; x += 4) {
                    const int inside = std::min(glyph.width - x, 4);
                    const std::uint64_t columns =
                        kTurned[HexDigit(row[std::size_t(x / 4)])] & ((1u << inside) - 1);
                    if (columns == 0) continue;
                    // The grid is made at the first ink: most glyphs without any need none.
                    if (glyph.raster.Rows() == 0)
                        glyph.raster = PixelGrid(glyph.width, glyph.height);
                    glyph.raster.RowWords(y)[x / 64] |= columns << (x % 64);
                }
                ++y;
            }
        }
        if (y != glyph.height)
            return fail(to_string(y) + " bitmap rows where its Height is " +
                        to_string(glyph.height));
        return {};
    }

    // The code an ENCODING line gives, or nothing for a glyph left out: in the font's
    // character set, placed through the script. "ENCODING -1 n" gives a code of another
    // encoding, which is the game's code in every font: BDF 2.1 keeps there what has no
    // character of its own.
    std::optional<long> CodeOfEncoding(const LineNumbers& values, std::string_view name) {
        if (values[0] < 0) {
            if (values.size() == 2) return values[1];
            ++unencoded_;
            return values[0];
        }
        return codes_->CodeOf(values[0], name);
    }

    Status SkipBitmap() {
        while (keyword_ != Keyword::EndChar) {
            if (!NextWords()) return Status::Fail("the file ends inside a glyph");
            if (keyword_ == Keyword::StartChar || keyword_ == Keyword::EndFont)
                return Fail("a glyph has no ENDCHAR");
        }
        return {};
    }

    LineCursor lines_;
    bool started_ = false;
    const UnicodeCodes& unicode_;
    FontReadNotes* notes_;
    std::string fontName_;
    std::string registry_;
    std::string encoding_;
    std::optional<CharsetCodes> codes_;  // from the first glyph on
    int glyphCount_ = 0;                 // STARTCHAR ... ENCODING seen
    int unencoded_ = 0;                  // glyphs at ENCODING -1 with no code beside it
    LineWords<6> words_;
    Keyword keyword_ = Keyword::Other;  // of words_
    LineNumbers numbers_;               // after the keyword of words_, once Numbers() read them
    std::optional<int> ascent_;
    std::optional<int> lineTop_;  // our own line's ascent, which other programs may not keep
    std::vector<BaselineGlyph> glyphs_;
    FirstOfEachCode firsts_;
};

}  // namespace

Result<GlyphTable> DecodeBdfThrough(std::span<const std::uint8_t> bytes,
                                    const UnicodeCodes& unicode, FontReadNotes* notes) {
    return ReadWithNotes(
        notes, [&](FontReadNotes& found) { return BdfReader(bytes, unicode, &found).Read(); });
}

Result<std::vector<std::uint8_t>> EncodeBdf(const GlyphTable& table,
                                            const CharacterOfCode& characterOf) {
    if (Status fits = CheckFontFits(table); !fits) return fits.failure();
    const int baseline = WrittenBaseline(table);
    // The box that holds every glyph's box, the empty ones' too, as BDF editors check it, and
    // the average advance, for the header.
    int left = 0, bottom = 0, right = 0, top = 0;
    long advances = 0;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        const BaselineMetrics m = BaselineMetricsOf(glyph, baseline);
        advances += m.advance;
        if (code == 0) {
            left = m.left, bottom = m.bottom, right = m.left + glyph.Width;
            top = m.bottom + glyph.Height;
        }
        left = std::min(left, m.left);
        bottom = std::min(bottom, m.bottom);
        right = std::max(right, m.left + glyph.Width);
        top = std::max(top, m.bottom + glyph.Height);
    }
    const long averageWidth = advances * 10 / GlyphTable::kGlyphCount;

    // About 90 bytes a glyph and 3 a pixel's row of eight.
    TextWriter out(1024 + GlyphTable::kGlyphCount * 96);
    out << "STARTFONT 2.1\n"
        << "COMMENT Written by OrvexFont. The baseline lies FONT_ASCENT rows below the top\n"
        << "COMMENT of the game's line of 38 rows (ORVEXFONT_LINE_ASCENT and _DESCENT keep\n"
        << "COMMENT the line): a glyph's ScreenY is FONT_ASCENT - (BBX y offset + height),\n"
        << "COMMENT its ScreenX the BBX x offset; DWIDTH is ScreenX + Width.\n";
    const bool unicode = bool(characterOf);
    out << "FONT -OrvexFont-Orvex-Medium-R-Normal--" << kLineHeight << '-' << kPointSize * 10
        << "-72-72-P-" << averageWidth << (unicode ? "-ISO10646-1\n" : "-OrvexFont-Game\n");
    out << "SIZE " << kPointSize << ' ' << kResolution << ' ' << kResolution << '\n';
    out << "FONTBOUNDINGBOX " << right - left << ' ' << top - bottom << ' ' << left << ' ' << bottom
        << '\n';
    // A Unicode font is one that other programs install and list, under a family name.
    out << (unicode ? "STARTPROPERTIES 11\n" : "STARTPROPERTIES 10\n");
    if (unicode) out << "FAMILY_NAME \"Orvex\"\n";
    // Other programs line fonts up by the baseline and space lines by ascent and descent: the
    // game's line, split at the letters' baseline.
    out << "FONT_ASCENT " << baseline << '\n';
    out << "FONT_DESCENT " << std::max(kLineHeight - baseline, 0) << '\n';
    out << kLineAscent << ' ' << baseline << '\n';
    out << kLineDescent << ' ' << kLineHeight - baseline << '\n';
    out << "PIXEL_SIZE " << kLineHeight << '\n';
    out << "POINT_SIZE " << kPointSize * 10 << '\n';
    out << "RESOLUTION_X " << kResolution << '\n';
    out << "RESOLUTION_Y " << kResolution << '\n';
    out << (unicode ? "CHARSET_REGISTRY \"ISO10646\"\n" : "CHARSET_REGISTRY \"OrvexFont\"\n");
    out << (unicode ? "CHARSET_ENCODING \"1\"\n" : "CHARSET_ENCODING \"Game\"\n");
    out << "ENDPROPERTIES\n";
    out << "CHARS " << GlyphTable::kGlyphCount << '\n';
    const auto characters = CharactersOfCodes(characterOf);
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        const BaselineMetrics m = BaselineMetricsOf(glyph, baseline);
        out << "STARTCHAR " << kGlyphNamePrefix << code << '\n';
        if (!unicode)
            out << "ENCODING " << code << '\n';
        else if (const std::optional<char32_t> character = characters[std::size_t(code)])
            out << "ENCODING " << long(*character) << '\n';
        else
            out << "ENCODING -1 " << code << '\n';
        out << "SWIDTH " << m.advance * 1000 / kPointSize << " 0\n";
        out << "DWIDTH " << m.advance << " 0\n";
        out << "BBX " << glyph.Width << ' ' << glyph.Height << ' ' << m.left << ' ' << m.bottom
            << '\n';
        out << "BITMAP\n";
        for (int y = 0; y < glyph.Height; ++y) AppendRow(out, glyph, y);
        out << "ENDCHAR\n";
    }
    out << "ENDFONT\n";
    return out.Take();
}

}  // namespace orvex
