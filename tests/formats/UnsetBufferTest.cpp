// The decoders' buffers: storage given back is taken again by the thread's next buffer that
// fits, and, under the address sanitizer, kept storage cannot be touched, nor a taken block
// past what was asked for, so that the reuse hides no fault the sanitizer would find.
#include <gtest/gtest.h>

#include <cstdint>

#include "formats/UnsetBuffer.h"

// The address sanitizer's question, present where the tests run under it.
extern "C" [[gnu::weak]] int __asan_address_is_poisoned(void const volatile* address);

namespace orvex {
namespace {

using Buffer = UnsetBuffer<std::uint8_t>;

TEST(UnsetBuffer, CopiesAndMovesHoldTheValues) {
    Buffer buffer;
    buffer.resize(5);
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = std::uint8_t(i * 3);
    const Buffer copy = buffer;
    ASSERT_EQ(copy.size(), 5u);
    EXPECT_NE(copy.data(), buffer.data());
    for (std::size_t i = 0; i < copy.size(); ++i) EXPECT_EQ(copy[i], i * 3);
    const std::uint8_t* storage = buffer.data();
    Buffer moved = std::move(buffer);
    EXPECT_EQ(moved.data(), storage);
    EXPECT_EQ(buffer.size(), 0u);  // NOLINT(bugprone-use-after-move): moved from, empty
    EXPECT_EQ(buffer.data(), nullptr);
}

TEST(UnsetBuffer, StorageGivenBackServesTheNextBufferThatFits) {
    const std::uint8_t* storage = nullptr;
    {
        Buffer first;
        first.resize(100000);
        storage = first.data();
    }
    Buffer smaller;
    smaller.resize(60000);
    EXPECT_EQ(smaller.data(), storage);
    if (__asan_address_is_poisoned) {
        EXPECT_FALSE(__asan_address_is_poisoned(smaller.data() + 59999));
        EXPECT_TRUE(__asan_address_is_poisoned(smaller.data() + 60000));
        const std::uint8_t* released = smaller.data();
        smaller = Buffer();
        EXPECT_TRUE(__asan_address_is_poisoned(released));
    }
    // A kept block too small for a buffer is left kept, and the buffer gets fresh storage.
    Buffer larger;
    larger.resize(200000);
    EXPECT_NE(larger.data(), storage);
}

}  // namespace
}  // namespace orvex
