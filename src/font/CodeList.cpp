/*
 * Turns a text of codes and ranges into byte values and back. ParseCodeList cuts the text at the
 * commas, hands each end of a range to ParseCode and stops at the first part that fails.
 * FormatCodeList goes through a table of 256 marks, so sorting and dropping duplicates need no
 * step of their own.
 */
#include "font/CodeList.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

namespace orvex {

namespace {

// Decimal (192) or hexadecimal (0xC0), 0 to 255.
std::optional<int> ParseCode(std::string_view text) {
    int base = 10;
    // A bare "0x" is too short for this and fails below as decimal: the number ends at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    int code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || code < 0 ||
        code > 255)
        return std::nullopt;
    return code;
}

}  // namespace

Result<std::vector<unsigned char>> ParseCodeList(std::string_view list) {
    std::vector<unsigned char> codes;
    std::size_t at = 0;
    // A part may start at the very end of the text, so an empty list, or the empty part after
    // "32,", is refused and not passed over.
    while (at <= list.size()) {
        const std::size_t end = std::min(list.find(',', at), list.size());
        const std::string_view part = list.substr(at, end - at);
        const std::size_t dash = part.find('-');
        const std::optional<int> first = ParseCode(part.substr(0, dash));
        const std::optional<int> last =
            dash == std::string_view::npos ? first : ParseCode(part.substr(dash + 1));
        if (!first || !last || *first > *last)
            return Result<std::vector<unsigned char>>::Fail(
                "\"" + std::string(part) +
                "\" is no code or range of codes from 0 to 255 (say 32-126,0xA0)");
        // Counted in int, as an unsigned char would wrap from 255 to 0 and the loop would not end.
        for (int code = *first; code <= *last; ++code)
            codes.push_back(static_cast<unsigned char>(code));
        at = end + 1;
    }
    return codes;
}

std::string FormatCodeList(std::span<const unsigned char> codes) {
    std::array<bool, 256> listed{};
    for (unsigned char code : codes) listed[code] = true;
    const auto hex = [](int code) {
        // Room for "0x", two digits and the closing zero, enough up to 255.
        char text[5];
        std::snprintf(text, sizeof text, "0x%02X", code);
        return std::string(text);
    };
    std::string list;
    for (int first = 0; first < 256; ++first) {
        if (!listed[std::size_t(first)]) continue;
        int last = first;
        while (last < 255 && listed[std::size_t(last) + 1]) ++last;
        if (!list.empty()) list += ',';
        list += last == first ? hex(first) : hex(first) + "-" + hex(last);
        first = last;
    }
    return list;
}

}  // namespace orvex
