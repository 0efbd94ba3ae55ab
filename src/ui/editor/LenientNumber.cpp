#include "ui/editor/LenientNumber.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <limits>
#include <string>

namespace orvex {

namespace {

bool IsIgnored(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::numeric_limits<int>::max();
}

// Digits in base 16 or 8 from the start of text. The value is kept in a double: anything
// too long for 16 bits is refused later anyway, and a double cannot overflow here.
double ReadInBase(const std::string& text, std::size_t at, int base) {
    double value = 0;
    for (; at < text.size() && DigitValue(text[at]) < base; ++at)
        value = value * base + DigitValue(text[at]);
    return value;
}

// The longest decimal number at the start of text, copied out so that strtod sees exactly
// the accepted characters and nothing that it would read differently ("inf", "0x1p3").
double ReadDecimal(const std::string& text) {
    std::size_t end = 0;
    auto skipDigits = [&] {
        while (end < text.size() && IsDigit(text[end])) ++end;
    };
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    const std::size_t digitsFrom = end;
    skipDigits();
    if (end < text.size() && text[end] == '.') {
        ++end;
        skipDigits();
    }
    if (end == digitsFrom || (end == digitsFrom + 1 && text[digitsFrom] == '.')) return 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        if (exponent < text.size() && IsDigit(text[exponent])) {
            end = exponent;
            skipDigits();
        }
    }
    // The decimal point is always ".", whatever locale the application runs in.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const std::string number = text.substr(0, end);
    return strtod_l(number.c_str(), nullptr, cLocale);
}

}  // namespace

double ReadLenientNumber(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (!IsIgnored(c)) kept.push_back(c);

    if (kept.size() >= 2 && kept[0] == '&') {
        if (kept[1] == 'h' || kept[1] == 'H') return ReadInBase(kept, 2, 16);
        if (kept[1] == 'o' || kept[1] == 'O') return ReadInBase(kept, 2, 8);
    }
    return ReadDecimal(kept);
}

std::optional<std::int16_t> RoundToInt16(double number) {
    if (!std::isfinite(number)) return std::nullopt;
    // Halves to even under the default rounding mode.
    const double rounded = std::nearbyint(number);
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

}  // namespace orvex
