#include "formats/YaffFont.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "charset/FontCharset.h"
#include "font/FontFile.h"
#include "formats/BaselineGlyphs.h"
#include "formats/TextLines.h"

namespace orvex {

namespace {

using std::to_string;

// The Height of a glyph without pixels, which no key of the format holds: our own key,
// named after the program as keys of one program are ("bdf.WEIGHT"). Files written before
// carry it as orvex-height, which is still read.
constexpr std::string_view kHeightKey = "orvexfont.height";
constexpr std::string_view kFormerHeightKey = "orvex-height";

// Keys compare without case, and '-' and '_' are the same.
std::string KeyOf(std::string_view text) {
    std::string key(text);
    for (char& c : key) {
        if (c == '_') c = '-';
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return key;
}

bool IsGlyphRow(std::string_view row) {
    return !row.empty() &&
           std::all_of(row.begin(), row.end(), [](char c) { return c == '.' || c == '@'; });
}

bool IsRasterLine(std::string_view line) {
    return line == "-" || IsGlyphRow(line);
}

std::optional<long> ParseUnsigned(std::string_view text, int base) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// The one Unicode code point of a UTF-8 text, or nullopt when it holds more or less.
std::optional<long> SingleCodePoint(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 4;
    if (text.size() != length) return std::nullopt;
    long value = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if (next >> 6 != 2) return std::nullopt;
        value = value << 6 | (next & 0x3F);
    }
    return value;
}

// A label's elements, split at the commas that separate them ("u+0061, u+0300", "1, 32"); a
// comma in quotes ("','") is part of its element.
std::vector<std::string_view> LabelElements(std::string_view label) {
    std::vector<std::string_view> elements;
    char quote = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= label.size(); ++i) {
        if (i < label.size() && (label[i] == '\'' || label[i] == '"')) {
            if (quote == 0)
                quote = label[i];
            else if (quote == label[i])
                quote = 0;
        }
        if (i == label.size() || (label[i] == ',' && quote == 0)) {
            elements.push_back(Trimmed(label.substr(start, i - start)));
            start = i + 1;
        }
    }
    return elements;
}

bool IsQuoted(std::string_view text, char quote) {
    return text.size() >= 2 && text.front() == quote && text.back() == quote;
}

bool HasUnicodePrefix(std::string_view text) {
    return text.size() > 2 && (text[0] == 'u' || text[0] == 'U') && text[1] == '+';
}

// The three kinds of label: a codepoint starts with a digit; a character is quoted in single
// quotes, starts with u+, starts with a character beyond ASCII or is one character; any
// other label (a name, or anything in double quotes) is a tag, which gives no code.
enum class LabelKind { Codepoint, Character, Tag };

LabelKind KindOf(std::string_view label) {
    if (label.empty()) return LabelKind::Tag;
    if (label[0] >= '0' && label[0] <= '9') return LabelKind::Codepoint;
    if (IsQuoted(label, '"')) return LabelKind::Tag;
    if (IsQuoted(label, '\'') || HasUnicodePrefix(label) ||
        static_cast<unsigned char>(label[0]) >= 0x80 || SingleCodePoint(label))
        return LabelKind::Character;
    return LabelKind::Tag;
}

// A codepoint label's code: one number, decimal, 0x hex or 0o octal. Several numbers make a
// multi-byte sequence, which is no single code; so is a number too large to read.
std::optional<long> CodepointOf(std::string_view label) {
    const std::vector<std::string_view> elements = LabelElements(label);
    if (elements.size() != 1) return std::nullopt;
    const std::string_view number = elements[0];
    if (number.size() > 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X'))
        return ParseUnsigned(number.substr(2), 16);
    if (number.size() > 2 && number[0] == '0' && (number[1] == 'o' || number[1] == 'O'))
        return ParseUnsigned(number.substr(2), 8);
    return ParseUnsigned(number, 10);
}

// A character label's code point: u+XXXX, one character in single quotes (the quote itself
// too), or one character. Several elements, or several characters in quotes, make a
// sequence, which is no single character.
std::optional<long> CharacterOf(std::string_view label) {
    const std::vector<std::string_view> elements = LabelElements(label);
    if (elements.size() != 1) return std::nullopt;
    const std::string_view element = elements[0];
    if (HasUnicodePrefix(element)) return ParseUnsigned(element.substr(2), 16);
    if (IsQuoted(element, '\'')) return SingleCodePoint(element.substr(1, element.size() - 2));
    return SingleCodePoint(element);
}

// A property's key: ASCII letters, digits, '_', '-' and '.'.
bool IsKey(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

// What the file's codepoint labels are: "unicode", "koi8-r", "windows-1251".
constexpr std::string_view kEncodingKey = "encoding";

// The metrics the reader uses, and the encoding; other properties are read past and not kept.
constexpr std::string_view kKeptKeys[] = {"ascent",   "left-bearing",   "right-bearing",
                                          "shift-up", "offset",         "tracking",
                                          kHeightKey, kFormerHeightKey, kEncodingKey};

bool IsKeptKey(std::string_view key) {
    return std::find(std::begin(kKeptKeys), std::end(kKeptKeys), key) != std::end(kKeptKeys);
}

struct Property {
    std::string value;
    std::size_t line = 0;
};
// Looked up by the key's text itself, without a string made for each lookup.
using Properties = std::map<std::string, Property, std::less<>>;

// What a glyph's labels say about its code: its first codepoint label below 256, and the
// code of its first character label that has one, for a file without codepoint labels.
// Through a script, the characters without a code are kept to be counted. Every codepoint
// label is kept too, for a file whose encoding makes them characters.
struct LabelCodes {
    const UnicodeCodes* unicode = nullptr;
    bool any = false;
    bool hasCodepoint = false;
    bool hasCharacter = false;
    int codepoint = -1;
    int character = -1;
    std::vector<char32_t> withoutCode;
    std::vector<long> codepoints;
    std::vector<int> characterCodes;  // of every character label that has one, each once

    void Add(std::string_view label) {
        any = true;
        switch (KindOf(label)) {
            case LabelKind::Codepoint: {
                hasCodepoint = true;
                const std::optional<long> code = CodepointOf(label);
                if (code) codepoints.push_back(*code);
                if (codepoint < 0 && code && *code < GlyphTable::kGlyphCount)
                    codepoint = int(*code);
                break;
            }
            case LabelKind::Character: {
                // A sequence of characters ("'ff'") names no single code, as a tag names none.
                const std::optional<long> found = CharacterOf(label);
                hasCharacter = hasCharacter || found.has_value();
                if (!found) break;
                std::optional<int> code;
                if (!unicode || !unicode->codeOf) {
                    if (*found < GlyphTable::kGlyphCount) code = int(*found);
                } else if ((code = unicode->CodeOf(char32_t(*found)))) {
                } else {
                    withoutCode.push_back(char32_t(*found));
                }
                if (!code) break;
                if (character < 0) character = *code;
                if (std::find(characterCodes.begin(), characterCodes.end(), *code) ==
                    characterCodes.end())
                    characterCodes.push_back(*code);
                break;
            }
            case LabelKind::Tag:
                break;
        }
    }
};

struct YaffGlyph {
    std::vector<std::string_view> rows;  // none for the empty glyph "-"; at most 256 kept
    std::size_t rowCount = 0;
    Properties properties;
    std::size_t line = 0;
};

// Codes and glyphs kept one way of choosing codes: the first glyph of each code, how many
// more came for it, and how many glyphs had a code outside 0 to 255.
struct CodeChoice {
    std::array<std::optional<YaffGlyph>, GlyphTable::kGlyphCount> glyphs;
    std::array<int, GlyphTable::kGlyphCount> repeats{};
    int skipped = 0;

    // A glyph that draws several characters stands at each of their codes.
    void OfferAt(const std::vector<int>& codes, YaffGlyph& glyph) {
        for (std::size_t i = 0; i + 1 < codes.size(); ++i) {
            YaffGlyph copy = glyph;
            Offer(codes[i], copy);
        }
        if (!codes.empty()) Offer(codes.back(), glyph);
    }

    void Offer(int code, YaffGlyph& glyph) {
        if (code < 0) {
            ++skipped;
        } else if (glyphs[std::size_t(code)]) {
            ++repeats[std::size_t(code)];
        } else {
            glyphs[std::size_t(code)] = std::move(glyph);
        }
    }
};

// Reads a yaff file line by line, keeping only the glyphs it can place (the first of each
// code) and the metrics, so that a file of any size reads in bounded memory.
class YaffReader {
public:
    YaffReader(std::span<const std::uint8_t> bytes, const UnicodeCodes& unicode,
               FontReadNotes* notes)
        : lines_(bytes), unicode_(unicode), notes_(notes) {}

    Result<GlyphTable> Read() {
        if (Status parsed = Parse(); !parsed) return parsed.failure();
        return Place();
    }

private:
    Failure Fail(std::size_t line, const std::string& message) const {
        return Failure(ErrorKind::BadData, "line " + to_string(line) + ": " + message);
    }
    Failure Fail(const std::string& message) const { return Fail(lines_.Number(), message); }

    static bool IsIndented(std::string_view line) { return !line.empty() && IsBlank(line[0]); }
    static bool IsComment(std::string_view line) { return !line.empty() && line[0] == '#'; }
    static bool IsSkipped(std::string_view line) {
        return IsComment(line) || Trimmed(line).empty();
    }

    static std::size_t IndentOf(std::string_view line) {
        std::size_t indent = 0;
        while (indent < line.size() && IsBlank(line[indent])) ++indent;
        return indent;
    }

    Status Parse() {
        LabelCodes none;
        none.unicode = &unicode_;
        LabelCodes labels = none;
        std::string_view onlyLabel;  // the label, while there is one: it may be a property key
        std::size_t labelLine = 0;
        for (; !lines_.AtEnd();) {
            const std::string_view line = lines_.Line();
            if (IsSkipped(line)) {
                lines_.Advance();
                continue;
            }
            if (IsIndented(line)) {
                if (!labels.any) return Fail("an indented line belongs to no label");
                Status read = !onlyLabel.empty() && !IsRasterLine(Trimmed(line))
                                  ? ReadLongProperty(onlyLabel, labelLine, globals_, 0)
                                  : ReadGlyph(labels, labelLine);
                if (!read) return read.failure();
                labels = none;
                onlyLabel = {};
                continue;
            }
            // A line that ends in ':' is a label (no value may end in one); the label itself
            // may hold colons, as the colon's own "':':" does.
            const std::string_view text = Trimmed(line);
            if (text.back() == ':') {
                const std::string_view label = Trimmed(text.substr(0, text.size() - 1));
                onlyLabel = !labels.any && IsKey(label) ? label : std::string_view();
                if (!labels.any) labelLine = lines_.Number();
                labels.Add(label);
                lines_.Advance();
                continue;
            }
            if (labels.any) return Fail(labelLine, "a label with no glyph under it");
            if (Status read = ReadShortProperty(text, globals_); !read) return read.failure();
            lines_.Advance();
        }
        if (labels.any) return Fail(labelLine, "a label with no glyph under it");
        return {};
    }

    // "key: value" on one line.
    Status ReadShortProperty(std::string_view text, Properties& into) {
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return Fail("neither a property, a label nor a glyph");
        const std::string key = KeyOf(Trimmed(text.substr(0, colon)));
        const std::string_view value = Trimmed(text.substr(colon + 1));
        // Pixels of more than two levels are shades of grey, which no glyph of the font file
        // can hold.
        if (key == "levels" && value != "2")
            return Fail("a greyscale font (levels: " + std::string(value) +
                        "); only fonts whose pixels are ink or no ink (levels: 2) can be read");
        if (IsKeptKey(key))
            into[key] = {std::string(Trimmed(text.substr(colon + 1))), lines_.Number()};
        return {};
    }

    // "key:" and the lines after it indented deeper than `indent`.
    Status ReadLongProperty(std::string_view key, std::size_t keyLine, Properties& into,
                            std::size_t indent) {
        const bool kept = IsKeptKey(KeyOf(key));
        std::string value;
        bool any = false;
        for (; !lines_.AtEnd() && !IsSkipped(lines_.Line()) && IndentOf(lines_.Line()) > indent;
             lines_.Advance()) {
            if (kept) {
                if (any) value.push_back('\n');
                value += Trimmed(lines_.Line());
            }
            any = true;
        }
        if (!any) return Fail(keyLine, "the property " + std::string(key) + " has no value");
        if (kept) into[KeyOf(key)] = {std::move(value), keyLine};
        return {};
    }

    // The raster's rows, then after a blank line the glyph's own properties.
    Status ReadGlyph(const LabelCodes& labels, std::size_t labelLine) {
        YaffGlyph glyph;
        glyph.line = labelLine;
        const std::string_view first = Trimmed(lines_.Line());
        if (!IsRasterLine(first)) return Fail("a glyph row holds other than '.' and '@'");
        if (first == "-") {
            lines_.Advance();
        } else {
            for (;
                 !lines_.AtEnd() && IsIndented(lines_.Line()) && IsGlyphRow(Trimmed(lines_.Line()));
                 lines_.Advance()) {
                if (glyph.rows.size() <= std::size_t(fontfile::kMaxValue))
                    glyph.rows.push_back(Trimmed(lines_.Line()));
                ++glyph.rowCount;
            }
        }
        // The glyph goes on over blank lines and comments while indented lines follow.
        while (!lines_.AtEnd()) {
            const std::string_view line = lines_.Line();
            if (IsSkipped(line)) {
                lines_.Advance();
                continue;
            }
            if (!IsIndented(line)) break;
            const std::string_view text = Trimmed(line);
            if (IsRasterLine(text)) return Fail("glyph rows after the glyph's properties");
            if (text.back() == ':' && text.find(':') == text.size() - 1) {
                const std::size_t keyLine = lines_.Number();
                lines_.Advance();
                Status read = ReadLongProperty(text.substr(0, text.size() - 1), keyLine,
                                               glyph.properties, IndentOf(line));
                if (!read) return read.failure();
                continue;
            }
            if (Status read = ReadShortProperty(text, glyph.properties); !read)
                return read.failure();
            lines_.Advance();
        }
        ++glyphCount_;
        if (!charset_) charset_ = FontCharset::Named(GlobalText(kEncodingKey));
        if (ByCharacters()) {
            PlaceByCharacters(labels, glyph);
        } else if (labels.hasCodepoint) {
            anyCodepoints_ = true;
            byCodepoint_.Offer(labels.codepoint, glyph);
        } else if (labels.hasCharacter) {
            ++charactersOnly_;
            if (labels.character < 0 && unicode_.codeOf) {
                // Through a script: characters without a code, not codes outside 0 to 255.
                ++unplaced_;
                charactersWithoutCode_.insert(labels.withoutCode.begin(), labels.withoutCode.end());
            } else {
                if (labels.characterCodes.empty())
                    byCharacter_.Offer(labels.character, glyph);
                else
                    byCharacter_.OfferAt(labels.characterCodes, glyph);
            }
        } else {
            ++tagsOnly_;
        }
        return {};
    }

    std::string GlobalText(std::string_view key) const {
        const auto found = globals_.find(std::string(key));
        return found == globals_.end() ? "" : found->second.value;
    }

    // Whether the file's encoding makes its codepoint labels characters (Unicode, or a set
    // iconv knows), so that every glyph lands at the code of its character in the script.
    bool ByCharacters() const {
        return charset_ && (charset_->kind() == FontCharset::Kind::Unicode ||
                            charset_->kind() == FontCharset::Kind::Converted);
    }

    // The glyph at the code of its first character label that has one in the script; a glyph
    // without character labels at that of its first codepoint label whose character has one.
    // Character labels say what the glyph draws: monobit writes a console font's glyph under
    // its place in the font beside them, which is no character. Left out and counted without.
    void PlaceByCharacters(const LabelCodes& labels, YaffGlyph& glyph) {
        charactersWithoutCode_.insert(labels.withoutCode.begin(), labels.withoutCode.end());
        if (!labels.characterCodes.empty()) {
            byCharacter_.OfferAt(labels.characterCodes, glyph);
            return;
        }
        std::optional<int> code;
        for (std::size_t i = 0; !code && !labels.hasCharacter && i < labels.codepoints.size();
             ++i) {
            const std::optional<char32_t> character = charset_->CharacterOf(labels.codepoints[i]);
            if (!character) continue;
            code = unicode_.CodeOf(*character);
            if (!code) charactersWithoutCode_.insert(*character);
        }
        if (code)
            byCharacter_.Offer(*code, glyph);
        else if (labels.hasCodepoint || labels.hasCharacter)
            ++unplaced_;
        else
            ++tagsOnly_;
    }

    // A metric of the glyph: its own value plus the font's, as the format adds them.
    Result<int> Metric(const Properties& own, std::string_view key, int part = 0) const {
        long sum = 0;
        for (const Properties* properties : {&globals_, &own}) {
            const auto found = properties->find(key);
            if (found == properties->end()) continue;
            const std::optional<int> value =
                ParseInt(WordAt(found->second.value, std::size_t(part)));
            if (!value || value < -100000 || value > 100000)
                return Fail(found->second.line, std::string(key) + " \"" + found->second.value +
                                                    "\" is not a number the font can use");
            sum += *value;
        }
        return int(sum);
    }

    // Codepoint labels give the codes; in a file without any, character labels do; in a file
    // whose encoding is known, the characters of both.
    Result<GlyphTable> Place() {
        notes_->byCharacters = ByCharacters() || (!anyCodepoints_ && charactersOnly_ > 0);
        if (charset_ && charset_->kind() == FontCharset::Kind::Unknown)
            notes_->unknownCharset = charset_->name();
        CodeChoice& choice = anyCodepoints_ ? byCodepoint_ : byCharacter_;
        const bool none = std::none_of(choice.glyphs.begin(), choice.glyphs.end(),
                                       [](const auto& glyph) { return glyph.has_value(); });
        if (none && unplaced_ > 0 && choice.skipped == 0)
            return NoGlyphThroughScript(glyphCount_, unicode_.PageName());
        notes_->skippedCodes = choice.skipped;
        NoteSkippedRepeats(choice.repeats, *notes_);
        const auto glyphs = [](int count) {
            return to_string(count) + (count == 1 ? " glyph" : " glyphs");
        };
        if (anyCodepoints_ && charactersOnly_ > 0)
            notes_->adjustments.push_back(
                glyphs(charactersOnly_) +
                " with character labels but no codepoint label left out: the codepoint labels "
                "give this font's codes");
        if (!anyCodepoints_ && !charactersWithoutCode_.empty())
            NoteCharactersWithoutCode(charactersWithoutCode_.size(), unplaced_, unicode_.PageName(),
                                      *notes_);
        if (tagsOnly_ > 0)
            notes_->adjustments.push_back(
                glyphs(tagsOnly_) + " without a code (only names or character sequences) left out");
        std::vector<BaselineGlyph> placed;
        for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
            if (!choice.glyphs[std::size_t(code)]) continue;
            Result<BaselineGlyph> one = Metrics(*choice.glyphs[std::size_t(code)], code);
            if (!one) return one.failure();
            placed.push_back(std::move(one).value());
        }
        std::optional<int> ascent;
        if (globals_.count("ascent")) {
            Result<int> value = Metric({}, "ascent");
            if (!value) return value.failure();
            ascent = value.value();
        }
        return PlaceOnBaseline(placed, ascent, notes_, BaselineSource::Stated);
    }

    Result<BaselineGlyph> Metrics(const YaffGlyph& glyph, int code) const {
        const std::string prefix = "code " + to_string(code) + ": ";
        const std::size_t columns = glyph.rows.empty() ? 0 : glyph.rows[0].size();
        for (std::string_view row : glyph.rows)
            if (row.size() != columns)
                return Fail(glyph.line, prefix + "its rows are not all of one length");
        if (columns > std::size_t(fontfile::kMaxValue))
            return Fail(glyph.line, prefix + "Width " + to_string(columns) +
                                        ", and the font file holds only 0 to 255");
        if (glyph.rowCount > std::size_t(fontfile::kMaxValue))
            return Fail(glyph.line, prefix + "Height " + to_string(glyph.rowCount) +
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
        std::string_view heightKey = kHeightKey;
        auto height = glyph.properties.find(heightKey);
        if (height == glyph.properties.end()) {
            heightKey = kFormerHeightKey;
            height = glyph.properties.find(heightKey);
        }
        if (glyph.rows.empty() && height != glyph.properties.end()) {
            const std::optional<int> value = ParseInt(height->second.value);
            if (!value)
                return Fail(height->second.line, prefix + std::string(heightKey) + " \"" +
                                                     height->second.value + "\" is not a number");
            out.height = *value;
        }
        // offset and tracking are the older names of the bearings and the shift.
        Result<int> left = Metric(glyph.properties, "left-bearing");
        Result<int> offsetX = Metric(glyph.properties, "offset", 0);
        Result<int> right = Metric(glyph.properties, "right-bearing");
        Result<int> tracking = Metric(glyph.properties, "tracking");
        Result<int> up = Metric(glyph.properties, "shift-up");
        Result<int> offsetY = Metric(glyph.properties, "offset", 1);
        for (const Result<int>* value : {&left, &offsetX, &right, &tracking, &up, &offsetY})
            if (!*value) return value->failure();
        out.left = left.value() + offsetX.value();
        out.bottom = up.value() + offsetY.value();
        out.advance = out.left + out.width + right.value() + tracking.value();
        return out;
    }

    LineCursor lines_;
    const UnicodeCodes& unicode_;
    std::optional<FontCharset> charset_;  // from the first glyph on
    FontReadNotes* notes_;
    Properties globals_;
    // Through a script: the characters of glyphs with character labels only that have no
    // code, and how many such glyphs; at most one entry per glyph, bounded by the file.
    std::set<char32_t> charactersWithoutCode_;
    int unplaced_ = 0;
    CodeChoice byCodepoint_;
    CodeChoice byCharacter_;
    bool anyCodepoints_ = false;
    int glyphCount_ = 0;
    int charactersOnly_ = 0;  // glyphs with character labels and no codepoint label
    int tagsOnly_ = 0;        // glyphs with no label that names a single code
};

void Line(std::string& out, std::string_view text) {
    out.append(text);
    out.push_back('\n');
}

std::string HexCode(int code) {
    static constexpr char kHex[] = "0123456789abcdef";
    return std::string("0x") + kHex[code >> 4] + kHex[code & 15];
}

// A character label as monobit writes one: "u+" and at least four lowercase hex digits.
std::string CharacterLabel(char32_t character) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string digits;
    for (char32_t rest = character; rest > 0 || digits.size() < 4; rest >>= 4)
        digits.insert(digits.begin(), kHex[rest & 15]);
    return "u+" + digits;
}

}  // namespace

Result<GlyphTable> DecodeYaffThrough(std::span<const std::uint8_t> bytes,
                                     const UnicodeCodes& unicode, FontReadNotes* notes) {
    return ReadWithNotes(
        notes, [&](FontReadNotes& found) { return YaffReader(bytes, unicode, &found).Read(); });
}

Result<std::vector<std::uint8_t>> EncodeYaff(const GlyphTable& table,
                                             const CharacterOfCode& characterOf) {
    if (Status fits = CheckFontFits(table); !fits) return fits.failure();
    const int baseline = WrittenBaseline(table);
    std::string out;
    Line(out, "# The glyphs of the Orvex font, written by OrvexFont.");
    Line(out, "# Each glyph stands on a baseline `ascent` rows below the top of its line of 38:");
    Line(out, "# ScreenY is ascent - (shift-up + height) and ScreenX is left-bearing.");
    Line(out, "# A glyph without pixels keeps its Height in orvexfont.height.");
    Line(out, "");
    Line(out, "ascent: " + to_string(baseline));
    Line(out, "descent: " + to_string(std::max(kLineHeight - baseline, 0)));
    Line(out, "line-height: " + to_string(kLineHeight));
    const auto characters = CharactersOfCodes(characterOf);
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        const BaselineMetrics m = BaselineMetricsOf(glyph, baseline);
        Line(out, "");
        Line(out, HexCode(code) + ":");
        if (const std::optional<char32_t> character = characters[std::size_t(code)])
            Line(out, CharacterLabel(*character) + ":");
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
        if (glyph.IsEmpty() && glyph.Width > 0)
            Line(out, "    right-bearing: " + to_string(glyph.Width));
        Line(out, "    shift-up: " + to_string(m.bottom));
        if (glyph.IsEmpty() && glyph.Height > 0)
            Line(out, "    " + std::string(kHeightKey) + ": " + to_string(glyph.Height));
    }
    return std::vector<std::uint8_t>(out.begin(), out.end());
}

}  // namespace orvex
