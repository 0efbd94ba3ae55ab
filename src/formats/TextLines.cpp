#include "formats/TextLines.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

namespace orvex {

namespace {

// The scans below walk plain pointers: every line of a text passes through them, and in the
// sanitized fuzz build even the standard library's small accessors stay calls, one a character.

// The first word at or after `at`; `at` is left just past it.
std::string_view WordFrom(const char*& at, const char* const end) {
    while (at != end && IsBlank(*at)) ++at;
    const char* const start = at;
    while (at != end && !IsBlank(*at)) ++at;
    return {start, std::size_t(at - start)};
}

}  // namespace

LineCursor::LineCursor(std::span<const std::uint8_t> bytes)
    : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {
    // Editors on some systems begin a UTF-8 text with a byte order mark; it is no text.
    if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
    Advance();
}

void LineCursor::Advance() {
    if (next_ >= text_.size()) {
        atEnd_ = true;
        line_ = {};
        return;
    }
    const char* const text = text_.data();
    const std::size_t size = text_.size();
    std::size_t end = next_;
    while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
    line_ = std::string_view(text + next_, end - next_);
    next_ = end + 1;
    if (end < size && text[end] == '\r' && next_ < size && text[next_] == '\n') ++next_;
    ++number_;
}

std::string_view Trimmed(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && IsBlank(*begin)) ++begin;
    while (end != begin && IsBlank(end[-1])) --end;
    return {begin, std::size_t(end - begin)};
}

std::string_view NextWord(std::string_view& rest) {
    const char* at = rest.data();
    const char* const end = at + rest.size();
    const std::string_view word = WordFrom(at, end);
    rest = {at, std::size_t(end - at)};
    return word;
}

std::size_t SplitWords(std::string_view line, std::string_view* words, std::size_t most) {
    const char* at = line.data();
    const char* const end = at + line.size();
    std::size_t count = 0;
    while (count < most) {
        const std::string_view word = WordFrom(at, end);
        if (word.empty()) break;
        words[count++] = word;
    }
    return count;
}

std::vector<std::string_view> Words(std::string_view line, std::size_t most) {
    std::vector<std::string_view> words;
    Words(line, most, words);
    return words;
}

void Words(std::string_view line, std::size_t most, std::vector<std::string_view>& words) {
    words.clear();
    while (words.size() < most) {
        const std::string_view word = NextWord(line);
        if (word.empty()) break;
        words.push_back(word);
    }
}

std::string_view WordAt(std::string_view line, std::size_t n) {
    for (std::size_t index = 0;; ++index) {
        const std::string_view word = NextWord(line);
        if (word.empty() || index == n) return word;
    }
}

std::optional<int> ParseInt(std::string_view word) {
    const char* at = word.data();
    const char* const end = at + word.size();
    const bool negative = at != end && *at == '-';
    if (at != end && (*at == '+' || *at == '-')) ++at;
    if (at == end) return std::nullopt;
    // INT_MIN's magnitude is one more than INT_MAX's; the digits stop as soon as they pass it.
    const long long most = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    for (; at != end; ++at) {
        const unsigned digit = unsigned(*at - '0');
        if (digit > 9) return std::nullopt;
        value = value * 10 + digit;
        if (value > most) return std::nullopt;
    }
    return int(negative ? -value : value);
}

char* TextWriter::Room(std::size_t size) {
    if (bytes_.size() - size_ < size) bytes_.resize(2 * (size_ + size));
    return reinterpret_cast<char*>(bytes_.data()) + size_;
}

TextWriter& TextWriter::operator<<(std::string_view text) {
    if (text.empty()) return *this;
    std::memcpy(Room(text.size()), text.data(), text.size());
    size_ += text.size();
    return *this;
}

TextWriter& TextWriter::operator<<(char c) {
    *Room(1) = c;
    ++size_;
    return *this;
}

TextWriter& TextWriter::Decimal(long long number) {
    constexpr std::size_t kMostDigits = 20;  // LLONG_MIN's 19 and its sign
    char* const at = Room(kMostDigits);
    size_ += std::size_t(std::to_chars(at, at + kMostDigits, number).ptr - at);
    return *this;
}

}  // namespace orvex
