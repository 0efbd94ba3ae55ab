#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orvex {

// Pieces shared by the readers of text font formats.

// Walks the lines of a text one at a time, without their endings (LF, CR LF or CR) and
// without a byte order mark at its start, so a file of any length is read with no more
// memory than the file itself.
class LineCursor {
public:
    explicit LineCursor(std::span<const std::uint8_t> bytes);
    bool AtEnd() const { return atEnd_; }
    std::string_view Line() const { return line_; }
    std::size_t Number() const { return number_; }  // from 1
    void Advance();

private:
    std::string_view text_;
    std::size_t next_ = 0;
    std::string_view line_;
    std::size_t number_ = 0;
    bool atEnd_ = false;
};

inline bool IsBlank(char c) {  // a space or a tab
    return c == ' ' || c == '\t';
}
std::string_view Trimmed(std::string_view text);
// The first word of `rest`, split at spaces and tabs, or empty when it holds none; `rest`
// keeps what follows the word.
std::string_view NextWord(std::string_view& rest);
// The first `most` words of a line, split at spaces and tabs.
std::vector<std::string_view> Words(std::string_view line,
                                    std::size_t most = std::numeric_limits<std::size_t>::max());
// The same into `words`, whose storage is reused: a reader that splits every line into one
// vector allocates only while its lines grow longer.
void Words(std::string_view line, std::size_t most, std::vector<std::string_view>& words);
// The first `most` words of a line into `words`; how many there were.
std::size_t SplitWords(std::string_view line, std::string_view* words, std::size_t most);
// The first N words of a line, held in place, for a reader that splits every line and uses
// only its first few words.
template <std::size_t N>
class LineWords {
public:
    void Split(std::string_view line) { count_ = SplitWords(line, words_, N); }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Empty past the last word.
    std::string_view operator[](std::size_t i) const { return i < count_ ? words_[i] : ""; }

private:
    std::string_view words_[N]{};
    std::size_t count_ = 0;
};
// Word n (from 0) of a line split as Words() splits it; empty when the line has fewer.
std::string_view WordAt(std::string_view line, std::size_t n);
// A whole word as a decimal integer with an optional sign; nullopt for anything else,
// a value outside int included.
std::optional<int> ParseInt(std::string_view word);

// Builds a text file in one buffer, piece by piece: numbers are written in place as decimal,
// so a writer of a font with thousands of lines makes no string for any of them.
class TextWriter {
public:
    // `expected`: the size the text will likely have, reserved at once.
    explicit TextWriter(std::size_t expected = 0) : bytes_(std::max<std::size_t>(expected, 64)) {}
    TextWriter& operator<<(std::string_view text);
    TextWriter& operator<<(char c);
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) TextWriter& operator<<(
        Number number) {
        return Decimal(static_cast<long long>(number));
    }
    std::vector<std::uint8_t> Take() {
        bytes_.resize(size_);
        return std::move(bytes_);
    }

private:
    TextWriter& Decimal(long long number);
    // Where the next `size` bytes go, with room made for them.
    char* Room(std::size_t size);
    // Written up to size_; the rest is room, so that a piece is one copy.
    std::vector<std::uint8_t> bytes_;
    std::size_t size_ = 0;
};

}  // namespace orvex
