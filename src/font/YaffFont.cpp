/*
 * Reads and writes a font as text made of labels, rows of '.' and '@', and "key: value"
 * properties. Decoding has two stages: YaffReader first gathers all glyphs and properties with one
 * moving line index, then settles each glyph's code, adds up its metrics and hands the list to
 * PlaceOnBaseline. The second stage has to wait for the end of the text, because font-wide
 * properties and the labels that decide the numbering may come after the glyphs they affect.
 * Encoding writes the keys that the decoder sums, so that a glyph without pixels keeps its
 * measures too.
 */
#include "font/YaffFont.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "font/BaselineGlyphs.h"
#include "font/FontFile.h"
#include "font/TextLines.h"

namespace orvex {

namespace {

using std::to_string;

// Spelled the way KeyOf leaves a key, because lookups search the stored keys with this text as it
// is.
constexpr std::string_view kHeightKey = "orvex-height";

// Keys compare without case, and '-' and '_' are the same.
std::string KeyOf(std::string_view text) {
    std::string key(text);
    for (char& c : key) {
        // "Shift_Up" becomes "shift-up". Only ASCII letters are folded; other bytes stay as they
        // are.
        if (c == '_') c = '-';
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return key;
}

bool IsGlyphRow(std::string_view row) {
    // all_of is true for an empty range, so an empty row has to be refused on its own.
    return !row.empty() &&
           std::all_of(row.begin(), row.end(), [](char c) { return c == '.' || c == '@'; });
}

bool IsRasterLine(std::string_view line) {
    return line == "-" || IsGlyphRow(line);
}

std::optional<long> ParseUnsigned(std::string_view text, int base) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Requiring the end of the text refuses "12a", of which from_chars alone would read 12. It
    // also reads a minus sign into a signed type, hence the test for values below 0.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// A codepoint label: one number, decimal, 0x hex or 0o octal. Several numbers make a
// multi-byte sequence, which is no single code; so is a number too large to read.
std::optional<long> CodepointOf(std::string_view label) {
    if (label.find(',') != std::string_view::npos) return std::nullopt;
    // from_chars knows no "0x" prefix, so it is cut off first. A bare "0x" is too short for this
    // branch and fails as a decimal, where reading stops at the 'x'.
    if (label.size() > 2 && label[0] == '0' && (label[1] == 'x' || label[1] == 'X'))
        return ParseUnsigned(label.substr(2), 16);
    if (label.size() > 2 && label[0] == '0' && (label[1] == 'o' || label[1] == 'O'))
        return ParseUnsigned(label.substr(2), 8);
    // A leading zero alone does not mean octal: "010" is code 10.
    return ParseUnsigned(label, 10);
}

// The one Unicode code point of a UTF-8 text, or nullopt when it holds more or less.
std::optional<long> SingleCodePoint(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The top bits of the first byte tell how many bytes the character takes. The text must have
    // exactly that length, so "ab" is refused: its 'a' asks for 1 byte and there are 2.
    std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 4;
    if (text.size() != length) return std::nullopt;
    // The mask keeps the value bits of the first byte: 5 of them for two bytes, 4 for three, 3 for
    // four. For the bytes C3 A9 that leaves 3, and the loop makes it 3 * 64 + 41 = 233.
    long value = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if (next >> 6 != 2) return std::nullopt;
        value = value << 6 | (next & 0x3F);
    }
    return value;
}

// A character label: u+XXXX, a quoted character, or a single character.
std::optional<long> CharacterOf(std::string_view label) {
    if (label.find(',') != std::string_view::npos) return std::nullopt;
    if (label.size() > 2 && (label[0] == 'u' || label[0] == 'U') && label[1] == '+')
        return ParseUnsigned(label.substr(2), 16);
    // At least three bytes are needed for a character between quotes, so a lone ' falls through
    // and counts as the character itself, 39.
    if (label.size() >= 3 && label.front() == '\'' && label.back() == '\'')
        return SingleCodePoint(label.substr(1, label.size() - 2));
    return SingleCodePoint(label);
}

// The first character alone decides, so the label 5 means code 5, while the digit as a character
// has to be quoted: '5' gives 53.
bool IsCodepointLabel(std::string_view label) {
    return !label.empty() && label[0] >= '0' && label[0] <= '9';
}

// A value kept as text, since only Metric turns it into a number, with its line counted from 0 so
// that a late failure can still point to it.
struct Property {
    std::string value;
    std::size_t line = 0;
};
using Properties = std::map<std::string, Property>;

// One glyph as parsed. Its labels stay text until Place, because their meaning depends on the
// labels of the whole font. Labels and rows are views into the input bytes, while property values
// are copies.
struct YaffGlyph {
    std::vector<std::string_view> labels;
    std::vector<std::string_view> rows;  // none for the empty glyph "-"
    Properties properties;
    std::size_t line = 0;
};

// Reads one font, once: nothing resets the line index or the gathered glyphs. The input bytes must
// outlive the reader. ReadGlyph and ReadLongProperty leave at_ on the first line they did not use;
// ReadShortProperty does not move it, so its caller must step on.
class YaffReader {
public:
    YaffReader(std::span<const std::uint8_t> bytes, FontReadNotes* notes) : notes_(notes) {
        // A UTF-8 byte order mark would stick to the first line and keep a "#" there from being
        // seen as a comment.
        if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
            bytes = bytes.subspan(3);
        lines_ = SplitLines(bytes);
    }

    Result<GlyphTable> Read() {
        if (Status parsed = Parse(); !parsed) return parsed;
        return Place();
    }

private:
    Status Fail(std::size_t line, const std::string& message) const {
        return Status::Failure("line " + to_string(line + 1) + ": " + message);
    }

    bool AtEnd() const { return at_ >= lines_.size(); }
    bool IsIndented(std::string_view line) const { return !line.empty() && IsBlank(line[0]); }
    // Only a "#" in the first column starts a comment; after an indent it is ordinary text.
    bool IsComment(std::string_view line) const { return !line.empty() && line[0] == '#'; }

    // Labels pile up until an indented line shows what they belong to, so one glyph can have
    // several. Blank lines and comments may stand between them and the glyph.
    Status Parse() {
        std::vector<std::string_view> labels;
        std::size_t labelLine = 0;
        while (!AtEnd()) {
            const std::string_view line = lines_[at_];
            if (Trimmed(line).empty() || IsComment(line)) {
                ++at_;
                continue;
            }
            if (IsIndented(line)) {
                if (labels.empty()) return Fail(at_, "an indented line belongs to no label");
                // "key:" looks just like a label, and only the line below tells them apart: a
                // single label over something other than a raster line is a font property with its
                // value on the following lines. With two or more labels it must be a glyph.
                Status read = labels.size() == 1 && !IsRasterLine(Trimmed(line))
                                  ? ReadLongProperty(labels[0], labelLine, globals_)
                                  : ReadGlyph(std::move(labels), labelLine);
                if (!read) return read;
                // Needed in both cases: a property leaves its key in the list, and a glyph leaves
                // a moved-from vector. Anything left over would count as a label of the next
                // glyph.
                labels.clear();
                continue;
            }
            const std::string_view text = Trimmed(line);
            const std::string_view head = text.substr(0, text.size() - 1);
            // A second colon makes the line a property, so "name: a:" is stored under "name" with
            // the value "a:".
            if (text.back() == ':' && head.find(':') == std::string_view::npos) {
                if (labels.empty()) labelLine = at_;
                labels.push_back(Trimmed(head));
                ++at_;
                continue;
            }
            if (!labels.empty()) return Fail(labelLine, "a label with no glyph under it");
            if (Status read = ReadShortProperty(text, globals_); !read) return read;
            ++at_;
        }
        if (!labels.empty()) return Fail(labelLine, "a label with no glyph under it");
        return {};
    }

    // "key: value" on one line.
    Status ReadShortProperty(std::string_view text, Properties& into) {
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return Fail(at_, "neither a property, a label nor a glyph");
        // A key given again replaces the earlier value, unlike a second glyph for a code, where
        // the first one stays.
        into[KeyOf(Trimmed(text.substr(0, colon)))] = {std::string(Trimmed(text.substr(colon + 1))),
                                                       at_};
        return {};
    }

    // "key:" and the indented lines after it, deeper than `indent`.
    Status ReadLongProperty(std::string_view key, std::size_t keyLine, Properties& into,
                            std::size_t indent = 0) {
        std::string value;
        // A blank line or a comment ends the value, as does a line indented no deeper than the
        // key, which lets the next key of a glyph start on its own.
        while (!AtEnd() && !IsComment(lines_[at_]) && IndentOf(lines_[at_]) > indent &&
               !Trimmed(lines_[at_]).empty()) {
            if (!value.empty()) value.push_back('\n');
            value += Trimmed(lines_[at_]);
            ++at_;
        }
        if (value.empty())
            return Fail(keyLine, "the property " + std::string(key) + " has no value");
        into[KeyOf(key)] = {std::move(value), keyLine};
        return {};
    }

    static std::size_t IndentOf(std::string_view line) {
        // A tab counts as one column, the same as a space.
        std::size_t indent = 0;
        while (indent < line.size() && IsBlank(line[indent])) ++indent;
        return indent;
    }

    // The raster's rows, then after a blank line the glyph's own properties.
    Status ReadGlyph(std::vector<std::string_view> labels, std::size_t labelLine) {
        YaffGlyph glyph{std::move(labels), {}, {}, labelLine};
        const std::string_view first = Trimmed(lines_[at_]);
        if (!IsRasterLine(first)) return Fail(at_, "a glyph row holds other than '.' and '@'");
        if (first == "-") {
            ++at_;
        } else {
            // Stops at the first line that is no row. If that line is blank or a comment, the loop
            // below skips it, and any row after it is an error rather than more of the raster.
            while (!AtEnd() && IsIndented(lines_[at_]) && IsGlyphRow(Trimmed(lines_[at_]))) {
                glyph.rows.push_back(Trimmed(lines_[at_]));
                ++at_;
            }
        }
        // The glyph goes on over blank lines and comments while indented lines follow.
        while (!AtEnd()) {
            const std::string_view line = lines_[at_];
            if (Trimmed(line).empty() || IsComment(line)) {
                ++at_;
                continue;
            }
            if (!IsIndented(line)) break;
            const std::string_view text = Trimmed(line);
            if (IsRasterLine(text)) return Fail(at_, "glyph rows after the glyph's properties");
            if (text.back() == ':' && text.find(':') == text.size() - 1) {
                // The index moves past the key before its value is read, and the key's own line is
                // kept for the message when no deeper line follows.
                const std::size_t keyLine = at_++;
                Status read = ReadLongProperty(text.substr(0, text.size() - 1), keyLine,
                                               glyph.properties, IndentOf(line));
                if (!read) return read;
                continue;
            }
            if (Status read = ReadShortProperty(text, glyph.properties); !read) return read;
            ++at_;
        }
        glyphs_.push_back(std::move(glyph));
        return {};
    }

    // A metric of the glyph: its own value plus the font's, as the format adds them.
    Result<int> Metric(const YaffGlyph& glyph, std::string_view key, int part = 0) const {
        long sum = 0;
        // A font-wide left-bearing of 1 and a glyph's own of 2 give 3; a key found in neither
        // place counts as 0. `part` picks the word of the value, so "offset: -1 3" gives -1 for
        // part 0 and 3 for part 1.
        for (const Properties* properties : {&globals_, &glyph.properties}) {
            const auto found = properties->find(std::string(key));
            if (found == properties->end()) continue;
            const std::vector<std::string_view> words = Words(found->second.value);
            std::optional<int> value;
            if (std::size_t(part) < words.size()) value = ParseInt(words[std::size_t(part)]);
            // The bounds keep one metric within 200000 either way, so the sums made in Metrics
            // stay well inside int.
            if (!value || value < -100000 || value > 100000)
                return Fail(found->second.line, std::string(key) + " \"" + found->second.value +
                                                    "\" is not a number the font can use");
            sum += *value;
        }
        return int(sum);
    }

    // The code a glyph stands for: its first codepoint label, or in a file without any,
    // its first character label below 256.
    std::optional<int> CodeOf(const YaffGlyph& glyph) const {
        for (std::string_view label : glyph.labels) {
            if (!IsCodepointLabel(label) && anyCodepoints_) continue;
            const std::optional<long> code =
                IsCodepointLabel(label) ? CodepointOf(label) : CharacterOf(label);
            // A label that gives no usable code does not end the search: 0x141 is 321 and too
            // large, so a following 0x41 makes the glyph code 65.
            if (code && *code < GlyphTable::kGlyphCount) return int(*code);
        }
        return std::nullopt;
    }

    Result<GlyphTable> Place() {
        // Has to be known before the first CodeOf. One codepoint label anywhere turns off the
        // character labels of every glyph, and a glyph that has no others is then counted as
        // skipped.
        anyCodepoints_ = std::any_of(glyphs_.begin(), glyphs_.end(), [](const YaffGlyph& g) {
            return std::any_of(g.labels.begin(), g.labels.end(), IsCodepointLabel);
        });
        std::vector<BaselineGlyph> placed;
        std::array<bool, GlyphTable::kGlyphCount> seen{};
        for (const YaffGlyph& glyph : glyphs_) {
            const std::optional<int> code = CodeOf(glyph);
            // A glyph without a code, or with one already taken, is noted and left out before it
            // is measured, so its row lengths and metrics cannot fail the font. For a glyph that
            // is kept, a bad metric fails the whole read.
            if (!code) {
                ++notes_->skippedCodes;
                continue;
            }
            if (seen[std::size_t(*code)]) {
                notes_->adjustments.push_back("code " + to_string(*code) +
                                              ": a second glyph for it was skipped");
                continue;
            }
            seen[std::size_t(*code)] = true;
            Result<BaselineGlyph> one = Metrics(glyph, *code);
            if (!one) return one.status();
            placed.push_back(std::move(one).value());
        }
        std::optional<int> ascent;
        if (globals_.count("ascent")) {
            // A glyph with no properties of its own, so that Metric returns the font's value
            // alone.
            YaffGlyph none;
            Result<int> value = Metric(none, "ascent");
            if (!value) return value.status();
            ascent = value.value();
        }
        return PlaceOnBaseline(placed, ascent, notes_);
    }

    Result<BaselineGlyph> Metrics(const YaffGlyph& glyph, int code) const {
        const std::string prefix = "code " + to_string(code) + ": ";
        const std::size_t columns = glyph.rows.empty() ? 0 : glyph.rows[0].size();
        // The loop that sets the ink indexes every row up to the length of the first, so a shorter
        // row would be read past its end.
        for (std::string_view row : glyph.rows)
            if (row.size() != columns)
                return Fail(glyph.line, prefix + "its rows are not all of one length");
        // Both sizes are checked before the casts to int and before the grid is made, which limits
        // what a huge raster can ask for.
        if (columns > std::size_t(fontfile::kMaxValue))
            return Fail(glyph.line, prefix + "Width " + to_string(columns) +
                                        ", and the font file holds only 0 to 255");
        if (glyph.rows.size() > std::size_t(fontfile::kMaxValue))
            return Fail(glyph.line, prefix + "Height " + to_string(glyph.rows.size()) +
                                        ", and the font file holds only 0 to 255");
        BaselineGlyph out;
        out.code = code;
        out.width = int(columns);
        out.height = int(glyph.rows.size());
        out.raster = PixelGrid(out.width, out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                if (glyph.rows[std::size_t(y)][std::size_t(x)] == '@')
                    out.raster.Set(x, y, PixelGrid::kInk);
        // Without rows the height would be 0, so it comes from the glyph's own property. The
        // raster stays 0 x 0; only the number changes.
        if (glyph.rows.empty() && glyph.properties.count(std::string(kHeightKey))) {
            Result<int> height = Metric(glyph, kHeightKey);
            if (!height) return height.status();
            out.height = height.value();
        }
        // offset and tracking are the older names of the bearings and the shift.
        Result<int> left = Metric(glyph, "left-bearing");
        Result<int> offsetX = Metric(glyph, "offset", 0);
        Result<int> right = Metric(glyph, "right-bearing");
        Result<int> tracking = Metric(glyph, "tracking");
        Result<int> up = Metric(glyph, "shift-up");
        Result<int> offsetY = Metric(glyph, "offset", 1);
        // All six are checked before any is used, because value() on a failed result reads an
        // empty optional.
        for (const Result<int>* value : {&left, &offsetX, &right, &tracking, &up, &offsetY})
            if (!*value) return value->status();
        // Old and new names are summed and a missing one counts as 0, so "left-bearing: 2" and
        // "offset: 2 0" both give a left of 2.
        out.left = left.value() + offsetX.value();
        out.bottom = up.value() + offsetY.value();
        // With left 1, five columns and right 1 the advance is 7.
        out.advance = out.left + out.width + right.value() + tracking.value();
        return out;
    }

    std::vector<std::string_view> lines_;
    FontReadNotes* notes_;
    std::size_t at_ = 0;
    Properties globals_;
    std::vector<YaffGlyph> glyphs_;
    bool anyCodepoints_ = false;
};

void Line(std::string& out, std::string_view text) {
    out.append(text);
    out.push_back('\n');
}

// Always two digits, so 65 becomes "0x41". The code must be 0 to 255, since a larger one would
// index past the 16 digits. The leading 0 makes the reader take it as a codepoint label.
std::string HexCode(int code) {
    static constexpr char kHex[] = "0123456789abcdef";
    return std::string("0x") + kHex[code >> 4] + kHex[code & 15];
}

}  // namespace

// The reader writes its notes without a null check, so it gets a local object. The caller may pass
// null, and its notes are replaced only when the read succeeds.
Result<GlyphTable> DecodeYaff(std::span<const std::uint8_t> bytes, FontReadNotes* notes) {
    FontReadNotes found;
    Result<GlyphTable> table = YaffReader(bytes, &found).Read();
    if (table && notes) *notes = std::move(found);
    return table;
}

Result<std::vector<std::uint8_t>> EncodeYaff(const GlyphTable& table) {
    if (Status fits = CheckFontFits(table); !fits) return fits;
    std::string out;
    Line(out, "# The glyphs of the Orvex font, written by OrvexFont.");
    Line(out, "# Each glyph stands on a baseline 38 rows below the top of its line:");
    Line(out, "# ScreenY is 38 - (shift-up + height) and ScreenX is left-bearing.");
    Line(out, "# A glyph without pixels keeps its Height in orvex-height.");
    Line(out, "");
    // Of these three the reader uses only ascent, which it passes to PlaceOnBaseline; descent and
    // line-height are stored but not looked up.
    Line(out, "ascent: " + to_string(kBaselineAscent));
    Line(out, "descent: 0");
    Line(out, "line-height: " + to_string(kBaselineAscent));
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        const BaselineMetrics m = BaselineMetricsOf(glyph);
        Line(out, "");
        Line(out, HexCode(code) + ":");
        if (glyph.IsEmpty()) {
            Line(out, "    -");
        } else {
            std::string row;
            for (int y = 0; y < glyph.Height; ++y) {
                row.assign("    ");
                for (int x = 0; x < glyph.Width; ++x)
                    row.push_back(glyph.Pixels.IsInk(x, y) ? '@' : '.');
                Line(out, row);
            }
        }
        Line(out, "");
        Line(out, "    left-bearing: " + to_string(m.left));
        // With no columns to count, the width travels as the right bearing: left 2 and Width 8
        // read back as an advance of 2 + 0 + 8 = 10, which is 8 past the left edge. A width of 0
        // needs no line, as a missing key reads as 0.
        if (glyph.IsEmpty() && glyph.Width > 0)
            Line(out, "    right-bearing: " + to_string(glyph.Width));
        Line(out, "    shift-up: " + to_string(m.bottom));
        // The reader would otherwise take the height as 0, and shift-up alone could not give back
        // ScreenY.
        if (glyph.IsEmpty() && glyph.Height > 0)
            Line(out, "    " + std::string(kHeightKey) + ": " + to_string(glyph.Height));
    }
    return std::vector<std::uint8_t>(out.begin(), out.end());
}

}  // namespace orvex
