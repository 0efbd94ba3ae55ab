#include "formats/YaffFont.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <forward_list>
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

// Keys compare without case, and '-' and '_' are the same: each character as it compares.
constexpr std::array<char, 256> kFoldedKeyCharacter = [] {
    std::array<char, 256> folded{};
    for (int c = 0; c < 256; ++c)
        folded[std::size_t(c)] = c == '_'               ? '-'
                                 : c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a')
                                                        : char(c);
    return folded;
}();

char FoldedKeyCharacter(char c) {
    return kFoldedKeyCharacter[static_cast<unsigned char>(c)];
}

// Whether `text` is `key`, given in lowercase with '-'.
bool IsKeyNamed(std::string_view text, std::string_view key) {
    if (text.size() != key.size()) return false;
    if (text == key) return true;  // as written, and as our writer writes it
    for (std::size_t i = 0; i < text.size(); ++i)
        if (FoldedKeyCharacter(text[i]) != key[i]) return false;
    return true;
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

// A label of one element, trimmed; nothing for a label of several, which commas separate
// ("u+0061, u+0300", "1, 32"). A comma in quotes ("','") is part of its element.
std::optional<std::string_view> SingleElement(std::string_view label) {
    // Most labels hold neither a comma nor a quote.
    if (label.find_first_of(",'\"") == std::string_view::npos) return Trimmed(label);
    char quote = 0;
    for (const char c : label) {
        if (c == '\'' || c == '"') {
            if (quote == 0)
                quote = c;
            else if (quote == c)
                quote = 0;
        }
        if (c == ',' && quote == 0) return std::nullopt;
    }
    return Trimmed(label);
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
    const std::optional<std::string_view> element = SingleElement(label);
    if (!element) return std::nullopt;
    const std::string_view number = *element;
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
    const std::optional<std::string_view> single = SingleElement(label);
    if (!single) return std::nullopt;
    const std::string_view element = *single;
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

// The metrics the reader uses, and the encoding (what the file's codepoint labels are:
// "unicode", "koi8-r", "windows-1251"); other properties are read past and not kept.
enum Key : std::size_t {
    kAscent,
    kLeftBearing,
    kRightBearing,
    kShiftUp,
    kOffset,
    kTracking,
    kHeight,
    kFormerHeight,
    kEncoding,
    kKeptKeyCount
};
constexpr std::string_view kKeptKeys[kKeptKeyCount] = {
    "ascent",   "left-bearing", "right-bearing",  "shift-up", "offset",
    "tracking", kHeightKey,     kFormerHeightKey, "encoding"};

// KeptKeyOf tells the keys apart by their length and first letter.
static_assert([] {
    for (std::size_t a = 0; a < kKeptKeyCount; ++a)
        for (std::size_t b = a + 1; b < kKeptKeyCount; ++b)
            if (kKeptKeys[a].size() == kKeptKeys[b].size() && kKeptKeys[a][0] == kKeptKeys[b][0])
                return false;
    return true;
}());

std::optional<Key> KeptKeyOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Every property is looked up: the length and the first letter rule out all keys but one
    // before any is compared whole.
    const char first = FoldedKeyCharacter(text[0]);
    for (std::size_t key = 0; key < kKeptKeyCount; ++key)
        if (text.size() == kKeptKeys[key].size() && first == kKeptKeys[key][0])
            return IsKeyNamed(text, kKeptKeys[key]) ? std::optional(Key(key)) : std::nullopt;
    return std::nullopt;
}

struct Property {
    std::string_view value;  // in the file, or for a value of several lines in the reader
    std::size_t line = 0;
};
// The file's kept properties by their Key, each key's last value.
using Properties = std::array<std::optional<Property>, kKeptKeyCount>;
// A glyph's kept property, one of those the reader holds for all glyphs.
struct GlyphProperty {
    Key key;
    Property property;
};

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
    // The lines of its rows as they stand in the file, one after another; none for the empty
    // glyph "-".
    std::string_view rowLines;
    std::size_t rowCount = 0;
    std::size_t columns = 0;  // of the first row
    bool uneven = false;      // whether a row of the first 256 differs in length from the first
    // Its kept properties, in the order of the file: [firstProperty, propertyEnd) of the
    // reader's.
    std::size_t firstProperty = 0;
    std::size_t propertyEnd = 0;
    std::size_t line = 0;
};

// Codes and glyphs kept one way of choosing codes: the first glyph of each code, how many
// more came for it, and how many glyphs had a code outside 0 to 255.
class CodeChoice {
public:
    std::array<int, GlyphTable::kGlyphCount> repeats{};
    int skipped = 0;

    CodeChoice() { place_.fill(-1); }

    // The glyph kept for `code`, or null.
    const YaffGlyph* At(int code) const {
        const int at = place_[std::size_t(code)];
        return at < 0 ? nullptr : &kept_[std::size_t(at)];
    }
    bool Empty() const { return kept_.empty(); }
    std::size_t Count() const { return kept_.size(); }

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
        } else if (place_[std::size_t(code)] >= 0) {
            ++repeats[std::size_t(code)];
        } else {
            // At most one glyph of each code: room for all at once, not grown by moves.
            if (kept_.empty()) kept_.reserve(GlyphTable::kGlyphCount);
            place_[std::size_t(code)] = int(kept_.size());
            kept_.push_back(std::move(glyph));
        }
    }

private:
    std::array<int, GlyphTable::kGlyphCount> place_;  // in kept_, -1 for none
    std::vector<YaffGlyph> kept_;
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
            const std::string_view text = Trimmed(line);
            if (IsComment(line) || text.empty()) {
                lines_.Advance();
                continue;
            }
            if (IsIndented(line)) {
                if (!labels.any) return Fail("an indented line belongs to no label");
                Status read = !onlyLabel.empty() && !IsRasterLine(text)
                                  ? ReadLongProperty(onlyLabel, labelLine, &globals_, 0)
                                  : ReadGlyph(labels, labelLine);
                if (!read) return read.failure();
                labels = none;
                onlyLabel = {};
                continue;
            }
            // A line that ends in ':' is a label (no value may end in one); the label itself
            // may hold colons, as the colon's own "':':" does.
            if (text.back() == ':') {
                const std::string_view label = Trimmed({text.data(), text.size() - 1});
                onlyLabel = !labels.any && IsKey(label) ? label : std::string_view();
                if (!labels.any) labelLine = lines_.Number();
                labels.Add(label);
                lines_.Advance();
                continue;
            }
            if (labels.any) return Fail(labelLine, "a label with no glyph under it");
            if (Status read = ReadShortProperty(text, &globals_); !read) return read.failure();
            lines_.Advance();
        }
        if (labels.any) return Fail(labelLine, "a label with no glyph under it");
        return {};
    }

    // "key: value" on one line.
    // Each reader of a property keeps it in `into`, or without one (null) as the glyph's being
    // read.
    void Keep(Properties* into, Key key, Property property) {
        if (into)
            (*into)[key] = property;
        else
            glyphProperties_.push_back({key, property});
    }

    Status ReadShortProperty(std::string_view text, Properties* into) {
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return Fail("neither a property, a label nor a glyph");
        // Every property line is split here: views made in place, not by bounds-checked substr.
        const std::string_view key = Trimmed({text.data(), colon});
        const std::string_view value = Trimmed({text.data() + colon + 1, text.size() - colon - 1});
        // Pixels of more than two levels are shades of grey, which no glyph of the font file
        // can hold.
        if (IsKeyNamed(key, "levels") && value != "2")
            return Fail("a greyscale font (levels: " + std::string(value) +
                        "); only fonts whose pixels are ink or no ink (levels: 2) can be read");
        if (const std::optional<Key> kept = KeptKeyOf(key))
            Keep(into, *kept, {value, lines_.Number()});
        return {};
    }

    // "key:" and the lines after it indented deeper than `indent`.
    Status ReadLongProperty(std::string_view key, std::size_t keyLine, Properties* into,
                            std::size_t indent) {
        const std::optional<Key> kept = KeptKeyOf(key);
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
        if (kept) Keep(into, *kept, {joined_.emplace_front(std::move(value)), keyLine});
        return {};
    }

    // The raster's rows, then after a blank line the glyph's own properties.
    Status ReadGlyph(const LabelCodes& labels, std::size_t labelLine) {
        YaffGlyph glyph;
        glyph.line = labelLine;
        glyph.firstProperty = glyphProperties_.size();
        const std::string_view first = Trimmed(lines_.Line());
        if (!IsRasterLine(first)) return Fail("a glyph row holds other than '.' and '@'");
        if (first == "-") {
            lines_.Advance();
        } else {
            const char* const start = lines_.Line().data();
            glyph.columns = first.size();
            for (; !lines_.AtEnd() && IsIndented(lines_.Line()); lines_.Advance()) {
                const std::string_view row = Trimmed(lines_.Line());
                if (!IsGlyphRow(row)) break;
                if (glyph.rowCount <= std::size_t(fontfile::kMaxValue) &&
                    row.size() != glyph.columns)
                    glyph.uneven = true;
                ++glyph.rowCount;
                glyph.rowLines = {start, std::size_t(row.data() + row.size() - start)};
            }
        }
        // The glyph goes on over blank lines and comments while indented lines follow.
        while (!lines_.AtEnd()) {
            const std::string_view line = lines_.Line();
            const std::string_view text = Trimmed(line);
            if (IsComment(line) || text.empty()) {
                lines_.Advance();
                continue;
            }
            if (!IsIndented(line)) break;
            if (IsRasterLine(text)) return Fail("glyph rows after the glyph's properties");
            if (text.back() == ':' && text.find(':') == text.size() - 1) {
                const std::size_t keyLine = lines_.Number();
                lines_.Advance();
                Status read = ReadLongProperty(text.substr(0, text.size() - 1), keyLine, nullptr,
                                               IndentOf(line));
                if (!read) return read.failure();
                continue;
            }
            if (Status read = ReadShortProperty(text, nullptr); !read) return read.failure();
            lines_.Advance();
        }
        glyph.propertyEnd = glyphProperties_.size();
        ++glyphCount_;
        if (!charset_) charset_ = FontCharset::Named(GlobalText(kEncoding));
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

    std::string GlobalText(Key key) const {
        return globals_[key] ? std::string(globals_[key]->value) : std::string();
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

    // The glyph's own properties by their Key, each key's last value, in one pass.
    Properties OwnProperties(const YaffGlyph& glyph) const {
        Properties own;
        for (std::size_t i = glyph.firstProperty; i < glyph.propertyEnd; ++i)
            own[glyphProperties_[i].key] = glyphProperties_[i].property;
        return own;
    }

    // A metric of the glyph: its own value (in `own`, none for the font's alone) plus the
    // font's, as the format adds them.
    Result<int> Metric(const Properties* own, Key key, int part = 0) const {
        long sum = 0;
        const auto at = [](const std::optional<Property>& value) {
            return value ? &*value : nullptr;
        };
        for (const Property* found : {at(globals_[key]), own ? at((*own)[key]) : nullptr}) {
            if (!found) continue;
            const std::optional<int> value = ParseInt(WordAt(found->value, std::size_t(part)));
            if (!value || value < -100000 || value > 100000)
                return Fail(found->line, std::string(kKeptKeys[key]) + " \"" +
                                             std::string(found->value) +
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
        if (choice.Empty() && unplaced_ > 0 && choice.skipped == 0)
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
        placed.reserve(choice.Count());
        for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
            const YaffGlyph* const glyph = choice.At(code);
            if (!glyph) continue;
            Result<BaselineGlyph> one = Metrics(*glyph, code);
            if (!one) return one.failure();
            placed.push_back(std::move(one).value());
        }
        std::optional<int> ascent;
        if (globals_[kAscent]) {
            Result<int> value = Metric(nullptr, kAscent);
            if (!value) return value.failure();
            ascent = value.value();
        }
        return PlaceOnBaseline(placed, ascent, notes_, BaselineSource::Stated);
    }

    Result<BaselineGlyph> Metrics(const YaffGlyph& glyph, int code) const {
        const auto fail = [&](std::size_t line, const std::string& message) {
            return Fail(line, CodeNotePrefix(code) + message);
        };
        if (glyph.uneven) return fail(glyph.line, "its rows are not all of one length");
        if (glyph.columns > std::size_t(fontfile::kMaxValue))
            return fail(glyph.line, "Width " + to_string(glyph.columns) +
                                        ", and the font file holds only 0 to 255");
        if (glyph.rowCount > std::size_t(fontfile::kMaxValue))
            return fail(glyph.line, "Height " + to_string(glyph.rowCount) +
                                        ", and the font file holds only 0 to 255");
        BaselineGlyph out;
        out.code = code;
        out.width = int(glyph.columns);
        out.height = int(glyph.rowCount);
        LineCursor rows(std::span(reinterpret_cast<const std::uint8_t*>(glyph.rowLines.data()),
                                  glyph.rowLines.size()));
        for (int y = 0; y < out.height; ++y, rows.Advance()) {
            const char* const row = Trimmed(rows.Line()).data();
            for (int x = 0; x < out.width; ++x) {
                if (row[x] != '@') continue;
                // The grid is made at the first ink: most glyphs without any need none.
                if (out.raster.Rows() == 0) out.raster = PixelGrid(out.width, out.height);
                out.raster.RowWords(y)[x / 64] |= std::uint64_t(1) << (x % 64);
            }
        }
        const Properties own = OwnProperties(glyph);
        const Key heightKey = own[kHeight] ? kHeight : kFormerHeight;
        const std::optional<Property>& height = own[heightKey];
        if (glyph.rowCount == 0 && height) {
            const std::optional<int> value = ParseInt(height->value);
            if (!value)
                return fail(height->line, std::string(kKeptKeys[heightKey]) + " \"" +
                                              std::string(height->value) + "\" is not a number");
            out.height = *value;
        }
        // offset and tracking are the older names of the bearings and the shift.
        Result<int> left = Metric(&own, kLeftBearing);
        Result<int> offsetX = Metric(&own, kOffset, 0);
        Result<int> right = Metric(&own, kRightBearing);
        Result<int> tracking = Metric(&own, kTracking);
        Result<int> up = Metric(&own, kShiftUp);
        Result<int> offsetY = Metric(&own, kOffset, 1);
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
    std::vector<GlyphProperty> glyphProperties_;
    // The values of several lines, joined; a list, so that each stays where it is.
    std::forward_list<std::string> joined_;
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

constexpr char kHex[] = "0123456789abcdef";

// A codepoint label's code: "0x" and two lowercase hex digits.
void AppendHexCode(TextWriter& out, int code) {
    out << "0x" << kHex[code >> 4] << kHex[code & 15];
}

// A character label as monobit writes one: "u+" and at least four lowercase hex digits.
void AppendCharacterLabel(TextWriter& out, char32_t character) {
    int digits = 4;
    while (digits < 8 && character >> (4 * digits) != 0) ++digits;
    out << "u+";
    for (int d = digits - 1; d >= 0; --d) out << kHex[character >> (4 * d) & 15];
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
    // About 64 bytes a glyph besides its rows, each a character a pixel, four of indent and
    // the line's end: the text is made in the room reserved at once.
    std::size_t expected = 512 + GlyphTable::kGlyphCount * 64;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
        if (const Glyph& glyph = table[code]; !glyph.IsEmpty())
            expected += std::size_t(glyph.Height) * std::size_t(glyph.Width + 5);
    TextWriter out(expected);
    out << "# The glyphs of the Orvex font, written by OrvexFont.\n"
        << "# Each glyph stands on a baseline `ascent` rows below the top of its line of 38:\n"
        << "# ScreenY is ascent - (shift-up + height) and ScreenX is left-bearing.\n"
        << "# A glyph without pixels keeps its Height in orvexfont.height.\n"
        << "\n";
    out << "ascent: " << baseline << '\n';
    out << "descent: " << std::max(kLineHeight - baseline, 0) << '\n';
    out << "line-height: " << kLineHeight << '\n';
    const auto characters = CharactersOfCodes(characterOf);
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        const BaselineMetrics m = BaselineMetricsOf(glyph, baseline);
        out << '\n';
        AppendHexCode(out, code);
        out << ":\n";
        if (const std::optional<char32_t> character = characters[std::size_t(code)]) {
            AppendCharacterLabel(out, *character);
            out << ":\n";
        }
        if (glyph.IsEmpty()) {
            out << "    -\n";
        } else {
            // A row is put together here and written in one piece.
            char row[4 + fontfile::kMaxValue + 1] = {' ', ' ', ' ', ' '};
            for (int y = 0; y < glyph.Height; ++y) {
                for (int x = 0; x < glyph.Width; ++x)
                    row[4 + x] = glyph.Pixels.IsInk(x, y) ? '@' : '.';
                row[4 + glyph.Width] = '\n';
                out << std::string_view(row, std::size_t(glyph.Width) + 5);
            }
        }
        out << "\n";
        out << "    left-bearing: " << m.left << '\n';
        if (glyph.IsEmpty() && glyph.Width > 0) out << "    right-bearing: " << glyph.Width << '\n';
        out << "    shift-up: " << m.bottom << '\n';
        if (glyph.IsEmpty() && glyph.Height > 0)
            out << "    " << kHeightKey << ": " << glyph.Height << '\n';
    }
    return out.Take();
}

}  // namespace orvex
