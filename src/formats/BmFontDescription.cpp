#include "formats/BmFontDescription.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <string_view>
#include <utility>

#include "formats/TextLines.h"

namespace orvex {

namespace {

using std::to_string;

// Any value beyond this lies far outside a font the font file can hold.
constexpr std::int64_t kLargestValue = 1 << 20;
// Unicode has about as many characters; more chars can only be built to stall us.
constexpr std::size_t kMostChars = 0x110000;

Failure Refused(const std::string& why) {
    return Failure(ErrorKind::BadData, why);
}

// One line of the text form, or one element of the XML form: its name and its key=value
// pairs, as views into the description (or into decoded text that outlives the tag). A key
// given twice keeps its first value.
struct Tag {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> values;

    std::optional<std::string_view> Find(std::string_view key) const {
        for (const auto& [k, value] : values)
            if (k == key) return value;
        return std::nullopt;
    }
};

// Whether text begins with a whole number within kLargestValue; value is set to it and
// `used` to the characters it takes.
bool ReadLeadingNumber(std::string_view text, std::int64_t& value, std::size_t& used) {
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    used = std::size_t(stop - text.data());
    return error == std::errc() && value >= -kLargestValue && value <= kLargestValue;
}

// Whether text is a whole number within kLargestValue, written in full; value is set to it.
bool ReadNumber(std::string_view text, std::int64_t& value) {
    std::size_t used = 0;
    return ReadLeadingNumber(text, value, used) && used == text.size();
}

// A whole number within kLargestValue, from a key's value; fallback when the key is absent.
// A failure says what is wrong, and the caller where (In), so that a description read
// without fault builds no message.
Result<std::int64_t> Number(std::optional<std::string_view> text, std::string_view key,
                            std::optional<std::int64_t> fallback) {
    if (!text) {
        if (fallback) return *fallback;
        return Refused("it has no " + std::string(key));
    }
    std::int64_t value = 0;
    if (!ReadNumber(*text, value))
        return Refused(std::string(key) + "=" + std::string(*text) + " is not a number in range");
    return value;
}

Result<std::int64_t> Number(const Tag& tag, std::string_view key,
                            std::optional<std::int64_t> fallback) {
    return Number(tag.Find(key), key, fallback);
}

// A flag written as a number or, as some writers of the XML form do, as a word.
Result<bool> Flag(const Tag& tag, std::string_view key) {
    const std::optional<std::string_view> text = tag.Find(key);
    if (!text) return false;
    for (std::string_view word : {"true", "True", "TRUE"})
        if (*text == word) return true;
    for (std::string_view word : {"false", "False", "FALSE"})
        if (*text == word) return false;
    Result<std::int64_t> value = Number(tag, key, std::nullopt);
    if (!value) return value.failure();
    return value.value() != 0;
}

// A failure of Number or Flag, told where it is.
Failure In(const std::string& where, const Failure& failure) {
    return Refused(where + failure.message());
}

std::optional<BmFontChannel> ChannelOf(std::int64_t value) {
    if (value < 0 || value > 4) return std::nullopt;
    return BmFontChannel(value);
}

// The keys of a char, in the order they are read (and a fault reported); all but xoffset,
// yoffset and page must be given, which are 0 when left out.
constexpr std::string_view kCharKeys[] = {"id",      "x",       "y",        "width", "height",
                                          "xoffset", "yoffset", "xadvance", "page"};
constexpr bool kCharKeyRequired[] = {true, true, true, true, true, false, false, true, false};
// The same as our writer and most generators write them: each after a space, with its "=".
constexpr std::string_view kWrittenCharKeys[] = {
    " id=", " x=", " y=", " width=", " height=", " xoffset=", " yoffset=", " xadvance=", " page="};

// A char's fields in the order of kCharKeys.
std::array<std::int64_t*, std::size(kCharKeys)> FieldsOf(BmFontChar& line) {
    return {&line.id,      &line.x,       &line.y,        &line.width, &line.height,
            &line.xoffset, &line.yoffset, &line.xadvance, &line.page};
}

// Builds a description from the tags of the text or the XML form, one at a time.
class TagReader {
public:
    explicit TagReader(std::string form) { description_.form = std::move(form); }

    Status Take(const Tag& tag) {
        // The chars first: they are nearly all of a description's lines.
        if (tag.name == "char") return TakeChar(tag);
        if (tag.name == "info") {
            sawInfo_ = true;
            Result<bool> unicode = Flag(tag, "unicode");
            if (!unicode) return In("the info " + Unit() + ": ", unicode.failure());
            description_.unicode = unicode.value();
        } else if (tag.name == "common") {
            return TakeCommon(tag);
        } else if (tag.name == "page") {
            Result<std::int64_t> id = Number(tag, "id", std::nullopt);
            if (!id) return In("a page line: ", id.failure());
            const std::optional<std::string_view> file = tag.Find("file");
            if (!file || file->empty())
                return Refused("page " + to_string(id.value()) + ": it names no file");
            description_.pages[id.value()] = std::string(*file);
        }
        return {};
    }

    Result<BmFontDescription> Finish() {
        if (!sawInfo_ && !sawCommon_)
            return Refused("not a BMFont " + description_.form +
                           " description: it has no info or common " + Unit());
        if (!sawCommon_) return Refused("the description has no common " + Unit());
        return std::move(description_);
    }

    // A char line as writers put it, its keys in the order of kCharKeys, one space apart, each
    // value a number in range and the id not negative, is read straight from the line, in a
    // few calls of the standard library for each key. Whatever follows the page key cannot
    // change the char, as a key given again keeps its first value. Any other line is left to
    // ParseLine and Take (false), which read these the same.
    bool TakeWrittenChar(std::string_view text) {
        if (!text.starts_with("char") || description_.chars.size() >= kMostChars) return false;
        text.remove_prefix(4);
        BmFontChar line;
        const auto fields = FieldsOf(line);
        for (std::size_t k = 0; k < std::size(kWrittenCharKeys); ++k) {
            std::size_t used = 0;
            if (!text.starts_with(kWrittenCharKeys[k])) return false;
            text.remove_prefix(kWrittenCharKeys[k].size());
            if (!ReadLeadingNumber(text, *fields[k], used)) return false;
            text.remove_prefix(used);
            if (!text.empty() && !text.starts_with(' ')) return false;
        }
        if (line.id < 0) return false;
        description_.chars.push_back(line);
        return true;
    }

private:
    std::string Unit() const { return description_.form == "XML" ? "element" : "line"; }

    Status TakeCommon(const Tag& tag) {
        sawCommon_ = true;
        const std::string where = "the common " + Unit() + ": ";
        Result<std::int64_t> base = Number(tag, "base", std::nullopt);
        if (!base) return In(where, base.failure());
        Result<bool> packed = Flag(tag, "packed");
        if (!packed) return In(where, packed.failure());
        description_.base = base.value();
        description_.packed = packed.value();
        // The glyphs' places do not depend on the line's height: one that does not read is
        // taken as none rather than refused.
        const Result<std::int64_t> lineHeight = Number(tag, "lineHeight", 0);
        description_.lineHeight = lineHeight ? lineHeight.value() : 0;
        const char* keys[] = {"alphaChnl", "redChnl", "greenChnl", "blueChnl"};
        for (std::size_t c = 0; c < 4; ++c) {
            Result<std::int64_t> channel = Number(tag, keys[c], -1);
            if (!channel) return In(where, channel.failure());
            description_.channels[c] = ChannelOf(channel.value());
        }
        return {};
    }

    // A char line is read in one pass that takes each key's first value to its field, and
    // the fields are then read in a fixed order, so that a fault is told the same whatever
    // the order of the keys. The search of the keys' names is one call of the standard
    // library for each key, which the fuzz build leaves without comparison tracing.
    Status TakeChar(const Tag& tag) {
        if (description_.chars.size() >= kMostChars)
            return Refused("more than " + to_string(kMostChars) + " chars");
        constexpr std::size_t kKeys = std::size(kCharKeys);
        std::string_view given[kKeys];
        bool found[kKeys] = {};
        for (std::size_t at = 0; at < tag.values.size(); ++at) {
            const auto& [key, value] = tag.values[at];
            // Writers put the keys in this order: a key is looked for in its own place first.
            const std::size_t k =
                at < kKeys && key == kCharKeys[at]
                    ? at
                    : std::size_t(std::find(kCharKeys, kCharKeys + kKeys, key) - kCharKeys);
            if (k < kKeys && !found[k]) given[k] = value, found[k] = true;
        }
        BmFontChar line;
        const auto fields = FieldsOf(line);
        for (std::size_t k = 0; k < kKeys; ++k) {
            if (found[k] ? !ReadNumber(given[k], *fields[k]) : kCharKeyRequired[k]) {
                const std::string where =
                    k == 0 ? "a char " + Unit() + ": " : "char " + to_string(line.id) + ": ";
                const auto text = found[k] ? std::optional(given[k]) : std::nullopt;
                return In(where, Number(text, kCharKeys[k], std::nullopt).failure());
            }
            if (!found[k]) *fields[k] = 0;
            if (k == 0 && line.id < 0)
                return Refused("char " + to_string(line.id) + ": a negative id");
        }
        description_.chars.push_back(line);
        return {};
    }

    BmFontDescription description_;
    bool sawInfo_ = false;
    bool sawCommon_ = false;
};

// ---- The text form ----

// Reads a line into `tag`, whose storage is reused from one line to the next: its first
// word is the name, each word after it a key, an "=" and a value, or a key alone. A value in
// double quotes runs to the next quote, blanks and all. The line is scanned a word at a time
// with the text readers' scanners and the standard algorithms, so the fuzz build traces no
// comparison of ours for each character, which for a description of every code would cost
// more than the rest of reading it.
void ParseLine(std::string_view line, Tag& tag) {
    tag.values.clear();
    tag.name = NextWord(line);
    for (std::string_view word = NextWord(line); !word.empty(); word = NextWord(line)) {
        const char* const end = word.data() + word.size();
        const char* const equals = std::find(word.data(), end, '=');
        const std::string_view key(word.data(), std::size_t(equals - word.data()));
        std::string_view value;
        if (equals != end) value = {equals + 1, std::size_t(end - equals - 1)};
        if (value.starts_with('"')) {
            // The word ends at a blank, the value at its closing quote or the line's end.
            const char* const lineEnd = line.data() + line.size();
            const char* const close = std::find(value.data() + 1, lineEnd, '"');
            value = {value.data() + 1, std::size_t(close - value.data() - 1)};
            const char* const next = close == lineEnd ? close : close + 1;
            line = {next, std::size_t(lineEnd - next)};
        }
        tag.values.emplace_back(key, value);
    }
}

Result<BmFontDescription> ParseText(std::span<const std::uint8_t> bytes) {
    TagReader reader("text");
    Tag tag;
    for (LineCursor cursor(bytes); !cursor.AtEnd(); cursor.Advance()) {
        if (reader.TakeWrittenChar(cursor.Line())) continue;
        ParseLine(cursor.Line(), tag);
        if (Status taken = reader.Take(tag); !taken) return taken.failure();
    }
    return reader.Finish();
}

// ---- The XML form ----

// The XML's own escapes in an attribute's value: the five named ones and character
// references, written back as UTF-8.
std::optional<std::string> Unescaped(std::string_view value) {
    std::string text;
    for (std::size_t at = 0; at < value.size();) {
        if (value[at] != '&') {
            text += value[at++];
            continue;
        }
        const std::size_t end = value.find(';', at);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view name = value.substr(at + 1, end - at - 1);
        at = end + 1;
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        bool named = false;
        for (const auto& [entity, c] : kNamed)
            if (name == entity) text += c, named = true;
        if (named) continue;
        if (name.size() < 2 || name[0] != '#') return std::nullopt;
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t code = 0;
        const auto [stop, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        if (error != std::errc() || stop != digits.data() + digits.size() || code == 0 ||
            code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        if (code < 0x80) {
            text += char(code);
        } else if (code < 0x800) {
            text += char(0xC0 | code >> 6), text += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += char(0xE0 | code >> 12), text += char(0x80 | (code >> 6 & 0x3F));
            text += char(0x80 | (code & 0x3F));
        } else {
            text += char(0xF0 | code >> 18), text += char(0x80 | (code >> 12 & 0x3F));
            text += char(0x80 | (code >> 6 & 0x3F)), text += char(0x80 | (code & 0x3F));
        }
    }
    return text;
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':' || c == '.';
}

// The elements of an XML description, each as a tag; what lies between elements, closing
// tags, comments, declarations and processing instructions are passed over.
Result<BmFontDescription> ParseXml(std::string_view text) {
    TagReader reader("XML");
    std::deque<std::string> unescaped;  // decoded values, alive while their tag is read
    const auto damaged = [](std::size_t at) {
        return Refused("the XML description is damaged at byte " + to_string(at));
    };
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        const std::string_view rest = text.substr(at);
        const auto skipPast = [&](std::string_view end) {
            const std::size_t found = text.find(end, at);
            if (found == std::string_view::npos) return false;
            at = found + end.size();
            return true;
        };
        if (rest.starts_with("<!--")) {
            if (!skipPast("-->")) return damaged(at);
            continue;
        }
        if (rest.starts_with("<?")) {
            if (!skipPast("?>")) return damaged(at);
            continue;
        }
        if (rest.starts_with("<!") || rest.starts_with("</")) {
            if (!skipPast(">")) return damaged(at);
            continue;
        }
        Tag tag;
        std::size_t next = at + 1;
        const std::size_t nameStart = next;
        while (next < text.size() && IsNameChar(text[next])) ++next;
        tag.name = text.substr(nameStart, next - nameStart);
        if (tag.name.empty()) return damaged(at);
        for (;;) {
            while (next < text.size() && IsXmlSpace(text[next])) ++next;
            if (next >= text.size()) return damaged(at);
            if (text[next] == '>' || text.substr(next).starts_with("/>")) break;
            const std::size_t keyStart = next;
            while (next < text.size() && IsNameChar(text[next])) ++next;
            const std::string_view key = text.substr(keyStart, next - keyStart);
            while (next < text.size() && IsXmlSpace(text[next])) ++next;
            if (key.empty() || next >= text.size() || text[next] != '=') return damaged(next);
            ++next;
            while (next < text.size() && IsXmlSpace(text[next])) ++next;
            if (next >= text.size() || (text[next] != '"' && text[next] != '\''))
                return damaged(next);
            const std::size_t close = text.find(text[next], next + 1);
            if (close == std::string_view::npos) return damaged(next);
            std::string_view value = text.substr(next + 1, close - next - 1);
            if (value.find('&') != std::string_view::npos) {
                std::optional<std::string> plain = Unescaped(value);
                if (!plain) return damaged(next);
                value = unescaped.emplace_back(std::move(*plain));
            }
            tag.values.emplace_back(key, value);
            next = close + 1;
        }
        if (Status taken = reader.Take(tag); !taken) return taken.failure();
        unescaped.clear();
        at = next;
    }
    return reader.Finish();
}

// ---- The binary form ----

// Little-endian fields of a block, read within its bounds.
class BlockReader {
public:
    explicit BlockReader(std::span<const std::uint8_t> block) : block_(block) {}
    std::size_t Size() const { return block_.size(); }
    std::uint32_t Unsigned(std::size_t at, int bytes) const {
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | block_[at + std::size_t(i)];
        return value;
    }
    std::int64_t Signed16(std::size_t at) const { return std::int16_t(Unsigned(at, 2)); }

private:
    std::span<const std::uint8_t> block_;
};

enum BlockType : std::uint8_t { kInfo = 1, kCommon = 2, kPages = 3, kChars = 4, kKerning = 5 };
constexpr std::size_t kInfoSize = 14, kCommonSize = 15, kCharSize = 20;

Result<BmFontDescription> ParseBinary(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[3] != 3)
        return Refused("a binary BMFont description of version " +
                       (bytes.size() < 4 ? std::string("(none)") : to_string(bytes[3])) +
                       "; version 3 is read");
    BmFontDescription description;
    description.form = "binary";
    bool sawCommon = false;
    for (std::size_t at = 4; at < bytes.size();) {
        if (bytes.size() - at < 5) return Refused("the binary description ends inside a block");
        const std::uint8_t type = bytes[at];
        const std::uint32_t size = BlockReader(bytes.subspan(at + 1, 4)).Unsigned(0, 4);
        at += 5;
        if (size > bytes.size() - at)
            return Refused("block " + to_string(type) +
                           " of the binary description runs past "
                           "its end");
        const BlockReader block(bytes.subspan(at, size));
        const std::string where = "block " + to_string(type) + " of the binary description: ";
        if (type == kInfo) {
            if (size < kInfoSize) return Refused(where + "it is too short");
            description.unicode = (block.Unsigned(2, 1) & 0x02) != 0;
        } else if (type == kCommon) {
            if (size < kCommonSize) return Refused(where + "it is too short");
            sawCommon = true;
            description.lineHeight = block.Unsigned(0, 2);
            description.base = block.Unsigned(2, 2);
            description.packed = block.Unsigned(10, 1) != 0;
            for (std::size_t c = 0; c < 4; ++c)
                description.channels[c] = ChannelOf(block.Unsigned(11 + c, 1));
        } else if (type == kPages) {
            // File names, each ended by a NUL, for the pages 0, 1, 2, ...
            const auto names = bytes.subspan(at, size);
            std::int64_t id = 0;
            for (std::size_t start = 0; start < names.size(); ++id) {
                std::size_t end = start;
                while (end < names.size() && names[end] != 0) ++end;
                if (end == names.size()) return Refused(where + "a page name without its end");
                if (end == start) return Refused("page " + to_string(id) + ": it names no file");
                description.pages[id] = std::string(names.begin() + std::ptrdiff_t(start),
                                                    names.begin() + std::ptrdiff_t(end));
                start = end + 1;
            }
        } else if (type == kChars) {
            if (size % kCharSize != 0) return Refused(where + "not a whole number of chars");
            if (size / kCharSize > kMostChars)
                return Refused("more than " + to_string(kMostChars) + " chars");
            for (std::size_t c = 0; c < size; c += kCharSize) {
                BmFontChar line;
                line.id = block.Unsigned(c, 4);
                line.x = block.Unsigned(c + 4, 2);
                line.y = block.Unsigned(c + 6, 2);
                line.width = block.Unsigned(c + 8, 2);
                line.height = block.Unsigned(c + 10, 2);
                line.xoffset = block.Signed16(c + 12);
                line.yoffset = block.Signed16(c + 14);
                line.xadvance = block.Signed16(c + 16);
                line.page = block.Unsigned(c + 18, 1);
                description.chars.push_back(line);
            }
        }
        // Kerning pairs and blocks of later versions are passed over.
        at += size;
    }
    if (!sawCommon) return Refused("the binary description has no common block");
    return description;
}

}  // namespace

Result<BmFontDescription> ParseBmFontDescription(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kLargestBmFontDescription)
        return Refused("the description is larger than any font's (" +
                       to_string(kLargestBmFontDescription >> 20) + " MiB)");
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("BMF")) return ParseBinary(bytes);
    // XML may begin with a byte order mark and blank lines.
    const std::size_t afterMark = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    const std::size_t start = text.find_first_not_of(" \t\r\n", afterMark);
    if (start != std::string_view::npos && text[start] == '<')
        return ParseXml(text.substr(afterMark));
    return ParseText(bytes);
}

}  // namespace orvex
