// The scanners and the writer the text font formats share, at the edges where a reader
// would misplace a word or a writer a digit.
#include "formats/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvex {
namespace {

using Views = std::vector<std::string_view>;

TEST(TextLines, WordsSplitAtSpacesAndTabsOnly) {
    // In the last case the UTF-8 no-break space (C2 A0) and the carriage return stay inside one
    // word. Its literal is written in two pieces because the hex escape \xA0 would otherwise take
    // the following b as another digit.
    const struct {
        std::string_view line;
        Views words;
    } cases[] = {
        {"", {}},
        {" \t ", {}},
        {"BBX 8 -2 0 7", {"BBX", "8", "-2", "0", "7"}},
        {"\t FONT_ASCENT\t\t14  ", {"FONT_ASCENT", "14"}},
        {"a\xC2\xA0"
         "b\rc",
         {"a\xC2\xA0"
          "b\rc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Words(c.line), c.words) << c.line;
        // Room for three words: "BBX 8 -2 0 7" has five, so only BBX, 8 and -2 are kept, and the
        // read past the last word is then at index 3, the capacity itself.
        LineWords<3> first;
        first.Split(c.line);
        ASSERT_EQ(first.size(), std::min<std::size_t>(c.words.size(), 3)) << c.line;
        for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], c.words[i]);
        EXPECT_EQ(first[first.size()], "");  // past the last word
        // n runs one past the last word, where the answer must be an empty view; a blank line is
        // asked for word 0 alone.
        for (std::size_t n = 0; n <= c.words.size(); ++n)
            EXPECT_EQ(WordAt(c.line, n), n < c.words.size() ? c.words[n] : "") << c.line;
    }
}

TEST(TextLines, LinesEndAtLfCrLfOrCrAlike) {
    // A line end closes a line and opens none after it, so "a\n" is one line and "\n\n" two empty
    // ones. In "a\r\r\nb\n\rc" the first CR ends "a", the CR LF pair ends one empty line, and LF
    // then CR are two separate ends.
    const struct {
        std::string_view text;
        Views lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\r\nb\n\rc", {"a", "", "b", "", "c"}},
        {"\n\n", {"", ""}},
        {"\r\n", {""}},
        {"\xEF\xBB\xBFSTARTFONT 2.1\r\n", {"STARTFONT 2.1"}},
        {"x\xEF\xBB\xBF\n", {"x\xEF\xBB\xBF"}},  // a byte order mark only counts first
    };
    for (const auto& c : cases) {
        Views lines;
        std::vector<std::size_t> numbers;
        // The cursor stands on the first line once constructed, so AtEnd is asked before Line, and
        // empty text must be at its end at once.
        for (LineCursor cursor(
                 std::span(reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size()));
             !cursor.AtEnd(); cursor.Advance()) {
            lines.push_back(cursor.Line());
            numbers.push_back(cursor.Number());
        }
        EXPECT_EQ(lines, c.lines) << c.text;
        // Numbers count from 1 and include empty lines.
        for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], i + 1) << c.text;
    }
}

TEST(TextLines, TrimmedKeepsInnerBlanks) {
    EXPECT_EQ(Trimmed(""), "");
    EXPECT_EQ(Trimmed(" \t\t "), "");
    EXPECT_EQ(Trimmed("\t x  y \t"), "x  y");
    EXPECT_EQ(Trimmed("x"), "x");
}

TEST(TextLines, ParseIntTakesWholeWordsInRangeOfInt) {
    // One sign at most, and leading zeros stay decimal. The 23-digit word would overflow 64 bits
    // too, so a wider accumulator alone does not catch it.
    const struct {
        std::string_view word;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"+7", 7},
        {"007", 7},
        {"-38", -38},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"5-", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInt(c.word), c.value) << c.word;
}

TEST(TextLines, WriterPutsNumbersAndPiecesInOrder) {
    TextWriter out(4);  // less than the text: the buffer grows
    // The int16_t must print as a number while ' ' stays a character. LLONG_MIN has no positive
    // counterpart in long long, so negating it before taking its digits would overflow.
    out << "BBX " << 0 << ' ' << -12 << ' ' << std::int16_t(255) << ' ' << LLONG_MIN << '\n'
        << "" << std::string(100, 'x');
    const std::vector<std::uint8_t> bytes = out.Take();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "BBX 0 -12 255 " + std::to_string(LLONG_MIN) + "\n" + std::string(100, 'x'));
}

}  // namespace
}  // namespace orvex
