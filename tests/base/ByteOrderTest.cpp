/*
 * Checks BytesToLong and LongToBytes, which turn four bytes, lowest first, into a signed 32-bit
 * number and back, against fixed pairs and then against each other over a wide sweep.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>

#include "base/ByteOrder.h"

namespace orvex {
namespace {

struct ByteOrderCase {
    std::array<std::uint8_t, 4> bytes;
    std::int32_t value;
};

void PrintTo(const ByteOrderCase& c, std::ostream* out) {
    *out << c.value;
}

class ByteOrderTest : public ::testing::TestWithParam<ByteOrderCase> {};

// Fixed bytes are needed in both directions: a round trip alone would also pass if both functions
// shared the same wrong order.
TEST_P(ByteOrderTest, ConvertsBothWays) {
    const ByteOrderCase& c = GetParam();
    EXPECT_EQ(BytesToLong(c.bytes), c.value);
    EXPECT_EQ(LongToBytes(c.value), c.bytes);
}

// 40000 is 0x40 + 0x9C * 256, that is 64 + 39936, so swapped bytes would show. 1028 has two equal
// bytes and would not reveal such a swap.
INSTANTIATE_TEST_SUITE_P(Values, ByteOrderTest,
                         ::testing::Values(ByteOrderCase{{0x04, 0x04, 0x00, 0x00}, 1028},
                                           ByteOrderCase{{0x40, 0x9C, 0x00, 0x00}, 40000},
                                           ByteOrderCase{{0xFF, 0xFF, 0xFF, 0xFF}, -1},
                                           ByteOrderCase{{0x00, 0x00, 0x00, 0x80},
                                                         std::numeric_limits<std::int32_t>::min()},
                                           ByteOrderCase{{0xFF, 0xFF, 0xFF, 0x7F},
                                                         std::numeric_limits<std::int32_t>::max()},
                                           ByteOrderCase{{0x00, 0x00, 0x00, 0x00}, 0},
                                           ByteOrderCase{{0x10, 0x08, 0x00, 0x00}, 2064}));

// The counter is 64 bits wide because a 32-bit one would overflow on the last step instead of
// passing the maximum and ending the loop.
TEST(ByteOrder, RoundTripsEveryBytePatternOfASweep) {
    // A sweep over values with every byte position exercised, both signs included.
    for (std::int64_t v = std::numeric_limits<std::int32_t>::min();
         v <= std::numeric_limits<std::int32_t>::max(); v += 65521) {
        const auto value = static_cast<std::int32_t>(v);
        const auto bytes = LongToBytes(value);
        ASSERT_EQ(BytesToLong(bytes), value);
        ASSERT_EQ(LongToBytes(BytesToLong(bytes)), bytes);
    }
}

}  // namespace
}  // namespace orvex
