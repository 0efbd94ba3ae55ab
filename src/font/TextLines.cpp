/*
 * Cuts the bytes of a text font into lines, words and numbers; the pieces are views, so the bytes
 * must outlive them.
 */
#include "font/TextLines.h"

#include <charconv>

namespace orvex {

std::vector<std::string_view> SplitLines(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF is one ending; without this skip the LF would add an empty line and shift the line
        // numbers in messages.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without an ending still counts, but an ending at the very end adds no empty
    // line.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<int> ParseInt(std::string_view word) {
    // from_chars reads '-' but not '+', so "+5" loses its plus here, while "+-5" keeps it and
    // fails.
    if (word.size() > 1 && word[0] == '+' && word[1] != '-') word.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
        return std::nullopt;
    return value;
}

}  // namespace orvex
