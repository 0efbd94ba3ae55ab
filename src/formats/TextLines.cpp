#include "formats/TextLines.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace orvex {

namespace {

// The first `ending` at or after `from`, or the text's size; `found` keeps the last answer,
// which holds while it lies at or after `from`.
std::size_t NextOf(std::string_view text, std::size_t from, char ending, std::size_t& found) {
    if (found != std::string_view::npos && found >= from) return found;
    const void* at = std::memchr(text.data() + from, ending, text.size() - from);
    found = at ? std::size_t(static_cast<const char*>(at) - text.data()) : text.size();
    return found;
}

// The scans below go through the standard algorithms, which the fuzz build leaves without
// comparison tracing: a loop of our own would pay a fuzzer's call for every character.
const auto kBlank = [](char c) { return IsBlank(c); };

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
    const std::size_t end =
        std::min(NextOf(text_, next_, '\n', lf_), NextOf(text_, next_, '\r', cr_));
    line_ = text_.substr(next_, end - next_);
    next_ = end + 1;
    if (end < text_.size() && text_[end] == '\r' && next_ < text_.size() && text_[next_] == '\n')
        ++next_;
    ++number_;
}

std::string_view Trimmed(std::string_view text) {
    const char* const begin = std::find_if_not(text.begin(), text.end(), kBlank);
    const char* const end = std::find_if_not(text.rbegin(), text.rend(), kBlank).base();
    return begin < end ? std::string_view(begin, std::size_t(end - begin)) : std::string_view();
}

std::string_view NextWord(std::string_view& rest) {
    const char* const at = std::find_if_not(rest.begin(), rest.end(), kBlank);
    const char* const wordEnd = std::find_if(at, rest.end(), kBlank);
    rest = {wordEnd, std::size_t(rest.end() - wordEnd)};
    return {at, std::size_t(wordEnd - at)};
}

std::size_t SplitWords(std::string_view line, std::string_view* words, std::size_t most) {
    std::size_t count = 0;
    while (count < most) {
        const std::string_view word = NextWord(line);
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
    if (word.size() > 1 && word[0] == '+' && word[1] != '-') word.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
        return std::nullopt;
    return value;
}

TextWriter& TextWriter::operator<<(std::string_view text) {
    if (text.empty()) return *this;
    if (bytes_.size() - size_ < text.size()) bytes_.resize(2 * (size_ + text.size()));
    std::memcpy(bytes_.data() + size_, text.data(), text.size());
    size_ += text.size();
    return *this;
}

TextWriter& TextWriter::Decimal(long long number) {
    char digits[24];
    const char* const end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    return *this << std::string_view(digits, std::size_t(end - digits));
}

}  // namespace orvex
