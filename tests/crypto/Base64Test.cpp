/*
 * Checks standard Base64 with padding in both directions. Encoding is compared with known texts
 * and lengths, and decoding must accept exactly what encoding would produce: all other text gives
 * nullopt and no log line.
 */
#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

using engine::crypto::Base64;
using engine::crypto::Bytes;

TEST(Base64, Rfc4648Vectors) {
    const struct {
        std::string plain;
        std::string encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Base64::Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64::DecodeText(c.encoded), c.plain);
    }
}

TEST(Base64, EveryByteValueAndLengthRoundTrips) {
    Bytes all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    for (std::size_t length : {0u, 1u, 2u, 3u, 4u, 5u, 62u, 63u, 64u, 255u, 256u}) {
        SCOPED_TRACE(length);
        const Bytes bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string text = Base64::Encode(bytes);
        // Every started group of 3 bytes becomes 4 characters: 0 bytes give 0, 1 gives 4, 4 give 8
        // and 256 give 344.
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(Base64::Decode(text), bytes);
    }
}

TEST(Base64, TextWithZeroBytesKeepsThem) {
    // The length is passed because the constructor would otherwise stop at the first zero byte.
    const std::string plain("a\0b\0", 4);
    EXPECT_EQ(Base64::DecodeText(Base64::Encode(plain)), plain);
}

// Large inputs are coded in pieces; a seam must not show in the output.
TEST(Base64, LargeInputHasNoSeams) {
    // One byte more than a multiple of 3, so the text also ends in a padded group.
    Bytes bytes(300001);
    // The i / 251 term keeps the pattern from repeating every 256 bytes, so swapped or repeated
    // pieces would show.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    const std::string text = Base64::Encode(bytes);
    ASSERT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);

    // Splitting at any multiple of 3 bytes must give the same text as coding in one go.
    const std::size_t split = 3 * 33333;
    const engine::crypto::ByteView view(bytes);
    EXPECT_EQ(text, Base64::Encode(view.first(split)) + Base64::Encode(view.subspan(split)));
    EXPECT_EQ(Base64::Decode(text), bytes);
}

TEST(Base64, MalformedTextGivesNothing) {
    engine::core::LogCapture log;
    // In the "bits under the padding" rows the last character has low bits that belong to no byte.
    // "Zg==" leaves them zero, while "Zh==" sets one and would otherwise decode to the same "f".
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {"not base64!", "characters outside the alphabet"},
        {"Zg", "padding missing"},
        {"Zg=", "length not a multiple of 4"},
        {"Zm9vY", "length not a multiple of 4"},
        {"Z===", "three padding signs"},
        {"====", "nothing but padding"},
        {"Zm9v=", "padding after a whole group"},
        {"Zg==Zg==", "padding in the middle"},
        {"Zm=v", "padding inside the last group"},
        {"Zm8 ", "whitespace"},
        {"Zm8\n", "line break"},
        {"Zm-_", "URL-safe alphabet"},
        {std::string("Zm\0v", 4), "zero byte"},
        {"Zh==", "bits under the padding set"},
        {"Zm9=", "bits under the padding set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(Base64::Decode(c.text), std::nullopt);
        EXPECT_EQ(Base64::DecodeText(c.text), std::nullopt);
    }
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
