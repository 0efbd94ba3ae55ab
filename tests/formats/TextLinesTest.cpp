// The scanners and the writer the text font formats share, at the edges where a reader
// would misplace a word or a writer a digit.
#include "formats/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {
namespace {

using Views = std::vector<std::string_view>;

TEST(TextLines, WordsSplitAtSpacesAndTabsOnly) {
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
        LineWords<3> first;
        first.Split(c.line);
        ASSERT_EQ(first.size(), std::min<std::size_t>(c.words.size(), 3)) << c.line;
        for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], c.words[i]);
        EXPECT_EQ(first[first.size()], "");  // past the last word
        for (std::size_t n = 0; n <= c.words.size(); ++n)
            EXPECT_EQ(WordAt(c.line, n), n < c.words.size() ? c.words[n] : "") << c.line;
    }
}

TEST(TextLines, TrimmedKeepsInnerBlanks) {
    EXPECT_EQ(Trimmed(""), "");
    EXPECT_EQ(Trimmed(" \t\t "), "");
    EXPECT_EQ(Trimmed("\t x  y \t"), "x  y");
    EXPECT_EQ(Trimmed("x"), "x");
}

TEST(TextLines, ParseIntTakesWholeWordsInRangeOfInt) {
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
    out << "BBX " << 0 << ' ' << -12 << ' ' << std::int16_t(255) << ' ' << LLONG_MIN << '\n'
        << "" << std::string(100, 'x');
    const std::vector<std::uint8_t> bytes = out.Take();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "BBX 0 -12 255 " + std::to_string(LLONG_MIN) + "\n" + std::string(100, 'x'));
}

}  // namespace
}  // namespace orvex
