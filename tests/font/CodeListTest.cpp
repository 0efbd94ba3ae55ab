// The lists of codes that choose glyphs on the command line and in the window.
#include <gtest/gtest.h>

#include "font/CodeList.h"

namespace orvex {
namespace {

TEST(CodeList, ReadsCodesAndRangesAndRefusesWhatIsNoList) {
    const std::vector<unsigned char> range{0xC0, 0xC1, 0xC2};
    EXPECT_EQ(ParseCodeList("0xC0-0xC2").value(), range);
    EXPECT_EQ(ParseCodeList("192-0xc2").value(), range);
    EXPECT_EQ(ParseCodeList("65,0x41,255").value(), (std::vector<unsigned char>{65, 65, 255}));
    for (const char* bad : {"", "0xC0-", "-5", "1,,2", "256", "0x100", "b0", "5-3", "1 2", "0x"}) {
        const Result<std::vector<unsigned char>> codes = ParseCodeList(bad);
        ASSERT_FALSE(codes.ok()) << bad;
        EXPECT_NE(codes.error().find("is no code or range of codes from 0 to 255"),
                  std::string::npos)
            << codes.error();
    }
}

}  // namespace
}  // namespace orvex
