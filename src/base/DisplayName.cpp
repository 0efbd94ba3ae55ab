/*
 * Makes names and message text fit to print on a terminal. Both public functions first walk the
 * text with FirstUtf8Char and return it unchanged when every character is printable; otherwise
 * Escaped walks it again and rewrites what is not. DisplayName adds shell-style quotes around the
 * result, TerminalSafe does not.
 */
#include "base/DisplayName.h"

namespace orvex {

namespace {

// C0 controls, DEL and the C1 controls, which terminals act on (ESC, CSI) instead of showing.
bool IsControl(char32_t c) {
    // U+00A0 is the first value past the C1 range and counts as printable.
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Escapes what is not printable UTF-8; quoteMarks also escapes the quote and the backslash,
// for a name inside $'...'.
std::string Escaped(std::string_view text, bool quoteMarks) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const Utf8Char c = FirstUtf8Char(text.substr(at));
        // This test looks at single bytes, which cannot hit the middle of a longer character: at
        // stands at the start of one or on a stray byte, and later bytes of a sequence are 0x80 or
        // more.
        if (quoteMarks && (byte == '\\' || byte == '\'')) {
            out += '\\';
            out += char(byte);
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (c.length == 0 || IsControl(c.value)) {
            // A C1 control is two bytes in UTF-8; each is shown.
            for (std::size_t k = 0; k < std::max<std::size_t>(c.length, 1); ++k) {
                // U+009B, stored as C2 9B, comes out as \xc2\x9b. A stray byte has length 0 but
                // still counts as one, or the loop would never move on.
                const auto b = static_cast<unsigned char>(text[at + k]);
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
            at += std::max<std::size_t>(c.length, 1);
            continue;
        } else {
            out.append(text, at, c.length);
            at += c.length;
            continue;
        }
        ++at;
    }
    return out;
}

bool IsPrintable(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = FirstUtf8Char(text.substr(at));
        if (c.length == 0 || IsControl(c.value)) return false;
        at += c.length;
    }
    return true;
}

}  // namespace

Utf8Char FirstUtf8Char(std::string_view text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    // 80 to BF only continue a sequence, C0 and C1 could only begin overlong forms, and F5 upwards
    // would pass U+10FFFF.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || text.size() < length) return {};
    // The mask drops the lead byte's length bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if (next >> 6 != 2) return {};
        value = value << 6 | (next & 0x3F);
    }
    // Indexed by length, the least value that needs that many bytes. E0 80 80 spells 0, below
    // 0x800, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || (value >= 0xD800 && value < 0xE000) || value > 0x10FFFF)
        return {};
    return {length, value};
}

std::string DisplayName(const std::filesystem::path& file) {
    const std::string& name = file.native();
    // Quotes and backslashes alone do not cause quoting: it's stays as it is, but with a newline
    // behind it becomes $'it\'s\n'.
    if (IsPrintable(name)) return name;
    return "$'" + Escaped(name, true) + "'";
}

std::string TerminalSafe(std::string_view text) {
    return IsPrintable(text) ? std::string(text) : Escaped(text, false);
}

}  // namespace orvex
