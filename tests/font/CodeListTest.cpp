// The lists of codes that choose glyphs on the command line and in the window.
#include <gtest/gtest.h>

#include "font/CodeList.h"

namespace orvex {
namespace {

TEST(CodeList, ReadsCodesAndRangesAndRefusesWhatIsNoList) {
    const std::vector<unsigned char> range{0xC0, 0xC1, 0xC2};
    EXPECT_EQ(ParseCodeList("0xC0-0xC2").value(), range);
    EXPECT_EQ(ParseCodeList("192-0xc2").value(), range);
    // Parsing keeps the order and the duplicates: 65 and 0x41 are the same code and both stay.
    EXPECT_EQ(ParseCodeList("65,0x41,255").value(), (std::vector<unsigned char>{65, 65, 255}));
    // Among these are a range without an end, one running backwards, numbers past 255, and hex
    // digits without 0x.
    for (const char* bad : {"", "0xC0-", "-5", "1,,2", "256", "0x100", "b0", "5-3", "1 2", "0x"}) {
        const Result<std::vector<unsigned char>> codes = ParseCodeList(bad);
        ASSERT_FALSE(codes.ok()) << bad;
        EXPECT_NE(codes.error().find("is no code or range of codes from 0 to 255"),
                  std::string::npos)
            << codes.error();
    }
}

TEST(CodeList, WritesCodesAsRangesThatReadBack) {
    const std::vector<unsigned char> codes{0x84, 0x80, 0x82, 0x83, 0x82, 0xFF, 0x00};
    // Writing sorts and drops the second 0x82, then joins neighbours: 0x82, 0x83, 0x84 become one
    // range.
    EXPECT_EQ(FormatCodeList(codes), "0x00,0x80,0x82-0x84,0xFF");
    EXPECT_EQ(ParseCodeList(FormatCodeList(codes)).value(),
              (std::vector<unsigned char>{0x00, 0x80, 0x82, 0x83, 0x84, 0xFF}));
    std::vector<unsigned char> every(256);
    for (int code = 0; code < 256; ++code) every[std::size_t(code)] = (unsigned char)code;
    EXPECT_EQ(FormatCodeList(every), "0x00-0xFF");
    // No codes give an empty string, which ParseCodeList refuses, so an empty list does not read
    // back.
    EXPECT_EQ(FormatCodeList({}), "");
}

}  // namespace
}  // namespace orvex
