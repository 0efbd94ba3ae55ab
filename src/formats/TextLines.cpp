#include "formats/TextLines.h"

#include <algorithm>
#include <charconv>

namespace orvex {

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
    const std::size_t end = std::min(text_.find_first_of("\r\n", next_), text_.size());
    line_ = text_.substr(next_, end - next_);
    next_ = end + 1;
    if (end < text_.size() && text_[end] == '\r' && next_ < text_.size() && text_[next_] == '\n')
        ++next_;
    ++number_;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Words(std::string_view line, std::size_t most) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size() && words.size() < most) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<int> ParseInt(std::string_view word) {
    if (word.size() > 1 && word[0] == '+' && word[1] != '-') word.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
        return std::nullopt;
    return value;
}

}  // namespace orvex
