#include "formats/BdfFont.h"

#include <algorithm>
#include <array>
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
constexpr std::string_view kLineAscent = "ORVEXFONT_LINE_ASCENT";
constexpr std::string_view kLineDescent = "ORVEXFONT_LINE_DESCENT";

void Line(std::string& out, std::string_view text) {
    out.append(text);
    out.push_back('\n');
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Hex digits of a row of width columns: whole bytes, the leftmost column in the top bit.
// A row of no columns is written as one zero byte, which readers ignore for such a glyph.
int RowDigits(int width) {
    return 2 * std::max((width + 7) / 8, 1);
}

void AppendRow(std::string& out, const Glyph& glyph, int y) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const int digits = RowDigits(glyph.Width);
    for (int d = 0; d < digits; ++d) {
        int nibble = 0;
        for (int bit = 0; bit < 4; ++bit)
            if (glyph.Pixels.IsInk(4 * d + bit, y) && 4 * d + bit < glyph.Width) nibble |= 8 >> bit;
        out.push_back(kHex[nibble]);
    }
    out.push_back('\n');
}

std::string Joined(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) {
        if (!text.empty()) text.push_back(' ');
        text += to_string(value);
    }
    return text;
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
            Words(lines_.Line(), 6, words_);
            if (!words_.empty() && words_[0] != "COMMENT") return true;
        }
    }

    std::string_view Keyword() const { return words_[0]; }

    // The numbers after a line's keyword, held in place rather than on the heap, as several
    // such lines are read for every glyph. A line has at most six words (NextWords).
    struct LineNumbers {
        std::array<int, 5> values{};
        std::size_t count = 0;
        std::size_t size() const { return count; }
        int operator[](std::size_t i) const { return values[i]; }
        void push_back(int value) { values.at(count++) = value; }
    };

    // The n numbers after the keyword, or a failure naming the keyword.
    Result<LineNumbers> Numbers(std::size_t count, std::size_t optional = 0) const {
        LineNumbers values;
        if (words_.size() < 1 + count || words_.size() > 1 + count + optional)
            return Fail(std::string(Keyword()) + " needs " + to_string(count) + " numbers");
        for (std::size_t i = 1; i < words_.size(); ++i) {
            const std::optional<int> value = ParseInt(words_[i]);
            if (!value)
                return Fail(std::string(Keyword()) + ": \"" + std::string(words_[i]) +
                            "\" is not a number in range");
            values.push_back(*value);
        }
        return values;
    }

    Status ReadFont() {
        if (!NextWords() || Keyword() != "STARTFONT")
            return Status::Fail("not a BDF font: it does not begin with STARTFONT");
        while (NextWords()) {
            if (Keyword() == "ENDFONT") return {};
            if (Keyword() == "FONT") {
                // The name may hold spaces: it is the rest of the line.
                fontName_ = std::string(Trimmed(Trimmed(lines_.Line()).substr(4)));
            } else if (Keyword() == "STARTPROPERTIES") {
                if (Status read = ReadProperties(); !read) return read.failure();
            } else if (Keyword() == "STARTCHAR") {
                // The properties, which come before the glyphs, have said the character set.
                if (!codes_) codes_.emplace(X11Charset(registry_, encoding_, fontName_), unicode_);
                if (Status read = ReadGlyph(); !read) return read.failure();
            }
        }
        return Status::Fail("the file ends before ENDFONT");
    }

    Status ReadProperties() {
        while (NextWords()) {
            if (Keyword() == "ENDPROPERTIES") return {};
            if (Keyword() == "FONT_ASCENT" || Keyword() == kLineAscent) {
                Result<LineNumbers> value = Numbers(1);
                if (!value) return value.failure();
                (Keyword() == "FONT_ASCENT" ? ascent_ : lineTop_) = value.value()[0];
            } else if (Keyword() == "CHARSET_REGISTRY" && words_.size() == 2) {
                registry_ = Unquoted(words_[1]);
            } else if (Keyword() == "CHARSET_ENCODING" && words_.size() == 2) {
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
        const std::string name = words_.size() > 1 ? std::string(words_[1]) : "";
        std::optional<long> code;
        std::optional<int> advance;
        std::optional<LineNumbers> box;
        while (true) {
            if (!NextWords()) return Status::Fail("the file ends inside glyph " + name);
            if (Keyword() == "ENDCHAR" || Keyword() == "BITMAP") break;
            if (Keyword() == "STARTCHAR" || Keyword() == "ENDFONT")
                return Fail("glyph " + name + " has no ENDCHAR");
            if (Keyword() == "ENCODING") {
                Result<LineNumbers> value = Numbers(1, 1);
                if (!value) return value.failure();
                code = CodeOfEncoding(value.value(), name);
                if (!code) {
                    ++glyphCount_;
                    return SkipBitmap();
                }
            } else if (Keyword() == "DWIDTH") {
                Result<LineNumbers> value = Numbers(2);
                if (!value) return value.failure();
                advance = value.value()[0];
            } else if (Keyword() == "BBX") {
                Result<LineNumbers> value = Numbers(4);
                if (!value) return value.failure();
                box = value.value();
            }
        }
        if (!code) return Fail("glyph " + name + " has no ENCODING");
        ++glyphCount_;
        if (!firsts_.Take(*code, *notes_)) return SkipBitmap();
        if (!box) return Fail("code " + to_string(*code) + ": the glyph has no BBX");
        const LineNumbers& bbx = *box;
        for (int i = 0; i < 2; ++i) {
            if (bbx[i] < 0 || bbx[i] > fontfile::kMaxValue)
                return Fail("code " + to_string(*code) + ": " + (i == 0 ? "Width " : "Height ") +
                            to_string(bbx[i]) + ", and the font file holds only 0 to 255");
        }
        BaselineGlyph glyph{int(*code), PixelGrid(bbx[0], bbx[1]), bbx[0], bbx[1], bbx[2], bbx[3],
                            advance};
        if (Status read = ReadBitmap(glyph); !read) return read.failure();
        glyphs_.push_back(std::move(glyph));
        return {};
    }

    // Rows of hex digits up to ENDCHAR, when the glyph has a bitmap.
    Status ReadBitmap(BaselineGlyph& glyph) {
        const std::string prefix = "code " + to_string(glyph.code) + ": ";
        int y = 0;
        if (Keyword() == "BITMAP") {
            const int needed = glyph.width == 0 ? 0 : RowDigits(glyph.width);
            while (true) {
                if (!NextWords()) return Status::Fail(prefix + "the file ends in its bitmap");
                if (Keyword() == "ENDCHAR") break;
                if (y == glyph.height)
                    return Fail(prefix + "more bitmap rows than its Height " +
                                to_string(glyph.height));
                const std::string_view row = words_[0];
                if (words_.size() > 1 || int(row.size()) < needed ||
                    !std::all_of(row.begin(), row.end(), [](char c) { return HexDigit(c) >= 0; }))
                    return Fail(prefix + "a bitmap row needs " + to_string(needed) +
                                " hex digits for its Width " + to_string(glyph.width));
                for (int x = 0; x < glyph.width; ++x)
                    if (HexDigit(row[std::size_t(x / 4)]) & (8 >> (x % 4)))
                        glyph.raster.Set(x, y, PixelGrid::kInk);
                ++y;
            }
        }
        if (y != glyph.height)
            return Fail(prefix + to_string(y) + " bitmap rows where its Height is " +
                        to_string(glyph.height));
        return {};
    }

    // The code an ENCODING line gives, or nothing for a glyph left out: in the font's
    // character set, placed through the script. "ENCODING -1 n" gives a code of another
    // encoding, which is the game's code in every font: BDF 2.1 keeps there what has no
    // character of its own.
    std::optional<long> CodeOfEncoding(const LineNumbers& values, const std::string& name) {
        if (values[0] < 0) {
            if (values.size() == 2) return values[1];
            ++unencoded_;
            return values[0];
        }
        return codes_->CodeOf(values[0], name);
    }

    Status SkipBitmap() {
        while (Keyword() != "ENDCHAR") {
            if (!NextWords()) return Status::Fail("the file ends inside a glyph");
            if (Keyword() == "STARTCHAR" || Keyword() == "ENDFONT")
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
    std::vector<std::string_view> words_;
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

    std::string out;
    Line(out, "STARTFONT 2.1");
    Line(out, "COMMENT Written by OrvexFont. The baseline lies FONT_ASCENT rows below the top");
    Line(out, "COMMENT of the game's line of 38 rows (ORVEXFONT_LINE_ASCENT and _DESCENT keep");
    Line(out, "COMMENT the line): a glyph's ScreenY is FONT_ASCENT - (BBX y offset + height),");
    Line(out, "COMMENT its ScreenX the BBX x offset; DWIDTH is ScreenX + Width.");
    const bool unicode = bool(characterOf);
    Line(out, "FONT -OrvexFont-Orvex-Medium-R-Normal--" + to_string(kLineHeight) + "-" +
                  to_string(kPointSize * 10) + "-72-72-P-" + to_string(averageWidth) +
                  (unicode ? "-ISO10646-1" : "-OrvexFont-Game"));
    Line(out, "SIZE " + Joined({kPointSize, kResolution, kResolution}));
    Line(out, "FONTBOUNDINGBOX " + Joined({right - left, top - bottom, left, bottom}));
    // A Unicode font is one that other programs install and list, under a family name.
    Line(out, unicode ? "STARTPROPERTIES 11" : "STARTPROPERTIES 10");
    if (unicode) Line(out, "FAMILY_NAME \"Orvex\"");
    // Other programs line fonts up by the baseline and space lines by ascent and descent: the
    // game's line, split at the letters' baseline.
    Line(out, "FONT_ASCENT " + to_string(baseline));
    Line(out, "FONT_DESCENT " + to_string(std::max(kLineHeight - baseline, 0)));
    Line(out, std::string(kLineAscent) + " " + to_string(baseline));
    Line(out, std::string(kLineDescent) + " " + to_string(kLineHeight - baseline));
    Line(out, "PIXEL_SIZE " + to_string(kLineHeight));
    Line(out, "POINT_SIZE " + to_string(kPointSize * 10));
    Line(out, "RESOLUTION_X " + to_string(kResolution));
    Line(out, "RESOLUTION_Y " + to_string(kResolution));
    Line(out, unicode ? "CHARSET_REGISTRY \"ISO10646\"" : "CHARSET_REGISTRY \"OrvexFont\"");
    Line(out, unicode ? "CHARSET_ENCODING \"1\"" : "CHARSET_ENCODING \"Game\"");
    Line(out, "ENDPROPERTIES");
    Line(out, "CHARS " + to_string(GlyphTable::kGlyphCount));
    const auto characters = CharactersOfCodes(characterOf);
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        const BaselineMetrics m = BaselineMetricsOf(glyph, baseline);
        Line(out, "STARTCHAR " + std::string(kGlyphNamePrefix) + to_string(code));
        if (!unicode)
            Line(out, "ENCODING " + to_string(code));
        else if (const std::optional<char32_t> character = characters[std::size_t(code)])
            Line(out, "ENCODING " + to_string(long(*character)));
        else
            Line(out, "ENCODING -1 " + to_string(code));
        Line(out, "SWIDTH " + Joined({m.advance * 1000 / kPointSize, 0}));
        Line(out, "DWIDTH " + Joined({m.advance, 0}));
        Line(out, "BBX " + Joined({glyph.Width, glyph.Height, m.left, m.bottom}));
        Line(out, "BITMAP");
        for (int y = 0; y < glyph.Height; ++y) AppendRow(out, glyph, y);
        Line(out, "ENDCHAR");
    }
    Line(out, "ENDFONT");
    return std::vector<std::uint8_t>(out.begin(), out.end());
}

}  // namespace orvex
