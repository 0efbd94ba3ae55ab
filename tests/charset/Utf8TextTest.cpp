/*
 * Checks UTF-8 decoding in two forms. The decoder takes a text in pieces, keeps an unfinished
 * character from one call to the next and fails at the first malformed sequence. The whole-text
 * functions never fail but put U+FFFD in place of what is malformed.
 */
#include <gtest/gtest.h>

#include "charset/Utf8Text.h"

namespace orvex {
namespace {

// Every way of cutting a text into two pieces gives the same characters, and a cut inside a
// character is completed by the next piece.
TEST(Utf8Decoder, PiecesCutAnywhereDecodeToTheSameCharacters) {
    const std::string text = "A\xC3\x89\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80z";
    const std::u32string expected = U"A\u00C9\u0416\u20AC\U0001F600z";
    // Both ends are included, so either piece may be empty. A cut at 7 leaves E2 82 of the euro
    // sign in the first piece and AC in the second.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE(cut);
        Utf8Decoder decoder;
        std::u32string out;
        ASSERT_TRUE(decoder.Decode(std::string_view(text).substr(0, cut), out));
        ASSERT_TRUE(decoder.Decode(std::string_view(text).substr(cut), out));
        EXPECT_FALSE(decoder.InsideCharacter());
        EXPECT_EQ(out, expected);
    }
}

TEST(Utf8Decoder, WhatIsNotWellFormedStopsAtItsByte) {
    const struct {
        const char* name;
        std::string bytes;
        std::size_t used;
    } cases[] = {
        {"a stray continuation byte", "ab\x80z", 2}, {"an overlong slash", "a\xC0\xAF", 1},
        {"a surrogate", "\xED\xA0\x80", 0},          {"past U+10FFFF", "xy\xF4\x90\x80\x80", 2},
        {"a lead byte before ASCII", "\xC3(", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Utf8Decoder decoder;
        std::u32string out;
        std::size_t used = 99;
        EXPECT_FALSE(decoder.Decode(c.bytes, out, &used));
        EXPECT_EQ(used, c.used);
        // The bytes before each fault are ASCII, one character each, so both counts agree.
        EXPECT_EQ(out.size(), c.used);
    }
    Utf8Decoder cut;
    std::u32string out;
    EXPECT_TRUE(cut.Decode("ok\xE2\x82", out));
    EXPECT_TRUE(cut.InsideCharacter());  // the text's end would leave it cut
    EXPECT_EQ(out, U"ok");
}

TEST(Utf8Text, WholeTextsReplaceWhatIsNotWellFormed) {
    EXPECT_EQ(DecodeUtf8("caf\xC3\xA9"), U"caf\u00E9");
    // The literal is split because b is a hex digit and would otherwise extend the escape \xFF.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b\xC3"),
              U"a\uFFFDb\uFFFD");
    EXPECT_EQ(EncodeUtf8(U"\u0416\U0001F600"), "\xD0\x96\xF0\x9F\x98\x80");
    EXPECT_EQ(EncodeUtf8(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(CodePointName(U'A'), "U+0041");
    EXPECT_EQ(CodePointName(U'\U0001F600'), "U+1F600");
}

}  // namespace
}  // namespace orvex
