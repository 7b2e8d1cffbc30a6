/*
 * Checks the size of random draws and that they are really filled, using conditions that chance
 * alone practically never breaks.
 */
#include "engine/crypto/SecureRandom.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::crypto::SecureRandom;

TEST(SecureRandom, GivesTheCountAsked) {
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{12}, std::size_t{32}}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(SecureRandom::Bytes(count).size(), count);
    }
}

TEST(SecureRandom, DrawsDiffer) { EXPECT_NE(SecureRandom::Bytes(32), SecureRandom::Bytes(32)); }

// Large requests are drawn in pieces; the last piece must be filled too.
TEST(SecureRandom, FillsPastThePieceSize) {
    // 100 bytes past 1 MiB, so the 64 bytes tested below lie wholly beyond that mark.
    const std::size_t count = (std::size_t{1} << 20) + 100;
    const auto bytes = SecureRandom::Bytes(count);
    ASSERT_EQ(bytes.size(), count);
    EXPECT_TRUE(std::any_of(bytes.end() - 64, bytes.end(), [](std::uint8_t b) { return b != 0; }));
}

}  // namespace
