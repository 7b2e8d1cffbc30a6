/*
 * Checks AES-128 in ECB mode with PKCS#7 padding against published vectors, hand-padded input and
 * damaged data. Encrypt and Decrypt return an optional, and the tests separate two kinds of
 * failure. Cipher text that does not decrypt gives nullopt silently, while a key of the wrong size
 * also logs an error. The fixture's Raw yields cipher text without the added padding block, which
 * lets the tests build any last block they want, including badly padded ones.
 */
#include "engine/crypto/AesEcb.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/crypto/Hex.h"

namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::crypto::AesEcb;
using engine::crypto::AsBytes;
using engine::crypto::Bytes;
using engine::crypto::ByteView;
using vellomar::tests::FromHex;
using vellomar::tests::ToHex;

Bytes Join(ByteView a, ByteView b) {
    Bytes joined(a.begin(), a.end());
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

class AesEcbTest : public ::testing::Test {
protected:
    const Bytes key = FromHex("000102030405060708090a0b0c0d0e0f");

    // ECB codes blocks independently, so the raw encryption of whole blocks is the front of the
    // padded output: the padding block comes last.
    Bytes Raw(ByteView blocks) const {
        // The input must be whole blocks: 16 bytes encrypt to 32, and the first 16 are kept.
        const Bytes cipher = AesEcb::Encrypt(blocks, key).value();
        return Bytes(cipher.begin(), cipher.begin() + static_cast<std::ptrdiff_t>(blocks.size()));
    }
};

// Vectors without padding: the output is the vector's cipher text followed by one more block,
// the encryption of sixteen 0x10 bytes that PKCS#7 adds to a block-aligned input.
TEST_F(AesEcbTest, KnownAnswers) {
    const struct {
        const char* source;
        std::string key, plain, cipher;
    } cases[] = {
        {"FIPS-197 C.1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"SP 800-38A F.1.1", "2b7e151628aed2a6abf7158809cf4f3c",
         "6bc1bee22e409f96e93d7e117393172a"
         "ae2d8a571e03ac9c9eb76fac45af8e51"
         "30c81c46a35ce411e5fbc1191a0a52ef"
         "f69f2445df4f9b17ad2b417be66c3710",
         "3ad77bb40d7a3660a89ecaf32466ef97"
         "f5d3d58503b9699de785895a96fdbaaf"
         "43b1cd7f598ece23881b00e3ed030688"
         "7b0c785e27e8ad3f8223207104725dd4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const Bytes caseKey = FromHex(c.key);
        const Bytes plain = FromHex(c.plain);
        const Bytes padBlock = AesEcb::Encrypt(Bytes(16, 0x10), caseKey).value();
        // padBlock holds 32 bytes, because its own aligned input was padded as well. Only the
        // first 16 belong after the vector's cipher text.
        const Bytes expected = Join(FromHex(c.cipher), ByteView(padBlock).first(16));

        const auto cipher = AesEcb::Encrypt(plain, caseKey);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(ToHex(*cipher), ToHex(expected));
        EXPECT_EQ(AesEcb::Decrypt(expected, caseKey), plain);
    }
}

TEST_F(AesEcbTest, PadsEveryLengthWithPkcs7) {
    // The lengths sit on and beside the block boundaries, where the amount of padding jumps
    // between 1 and 16.
    for (std::size_t length : {0u, 1u, 5u, 15u, 16u, 17u, 31u, 32u, 33u}) {
        SCOPED_TRACE(length);
        Bytes plain(length);
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(0xA0 + i);
        // The result is 1 to 16 and never 0: length 5 gives 11, 15 gives 1, and 16 gives a full
        // block of 16.
        const std::size_t padding = 16 - length % 16;
        Bytes padded = plain;
        padded.insert(padded.end(), padding, static_cast<std::uint8_t>(padding));

        const auto cipher = AesEcb::Encrypt(plain, key);
        ASSERT_TRUE(cipher);
        // The expected value comes from padding done here by hand, so a wrong pad byte or count in
        // Encrypt shows up as a difference.
        EXPECT_EQ(*cipher, Raw(padded));
        EXPECT_EQ(AesEcb::Decrypt(*cipher, key), plain);
    }
}

TEST_F(AesEcbTest, CipherTextOfBadLengthGivesNothing) {
    LogCapture log;
    // Zero is a bad length too, since even an empty text encrypts to one block of padding.
    for (std::size_t length : {0u, 1u, 15u, 17u, 33u}) {
        SCOPED_TRACE(length);
        EXPECT_EQ(AesEcb::Decrypt(Bytes(length, 0x42), key), std::nullopt);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AesEcbTest, BadPaddingGivesNothing) {
    const auto block = [](std::string tail) {
        // The tail is hexadecimal, two characters a byte: "030303" is 3 bytes, so 13 filler bytes
        // go in front to make 16.
        Bytes b(16 - tail.size() / 2, 0x61);
        const Bytes end = FromHex(tail);
        b.insert(b.end(), end.begin(), end.end());
        return b;
    };
    const Bytes lead = Raw(Bytes(16, 0x37));

    // The construction is sound: a well-padded last block decrypts.
    EXPECT_EQ(AesEcb::Decrypt(Join(lead, Raw(block("030303"))), key),
              Join(Bytes(16, 0x37), Bytes(13, 0x61)));

    // The last byte states the pad length, and that many bytes at the end must all hold the same
    // value. Hex 11 is 17, one more than a block can hold.
    const struct {
        std::string tail;
        const char* fault;
    } cases[] = {
        {"00", "pad length zero"},
        {"11", "pad length over a block"},
        {"ff", "pad length far over a block"},
        {"0102", "claims two, one byte differs"},
        {"0505050405", "claims five, an inner byte differs"},
        {"00101010101010101010101010101010", "full pad block, first byte wrong"},
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const Bytes last = block(c.tail);
        ASSERT_EQ(last.size(), 16u);
        EXPECT_EQ(AesEcb::Decrypt(Raw(last), key), std::nullopt);
        // The good block in front checks that nothing of a longer message is returned when only
        // its end is bad.
        EXPECT_EQ(AesEcb::Decrypt(Join(lead, Raw(last)), key), std::nullopt);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AesEcbTest, CipherTextOfAnotherKeyGivesNothing) {
    const Bytes otherKey = FromHex("0f0e0d0c0b0a09080706050403020100");
    const Bytes cipher = AesEcb::Encrypt(AsBytes("a stored value"), key).value();
    // ECB carries no authentication tag, so a wrong key shows only through broken padding. Random
    // bytes end in valid padding about once in 256 times; the fixed keys and text keep this result
    // the same on every run.
    EXPECT_EQ(AesEcb::Decrypt(cipher, otherKey), std::nullopt);
}

TEST_F(AesEcbTest, KeyOfWrongSizeIsLoggedWithoutSecrets) {
    const std::string secret = "hidden-plain-text";
    const Bytes cipher = AesEcb::Encrypt(AsBytes(secret), key).value();
    // 32 bytes is a valid AES key length in general, but this class takes 16 only.
    for (std::size_t size : {0u, 15u, 17u, 32u}) {
        SCOPED_TRACE(size);
        LogCapture log;
        const Bytes wrongKey(size, 0x6B);
        EXPECT_EQ(AesEcb::Encrypt(AsBytes(secret), wrongKey), std::nullopt);
        EXPECT_EQ(AesEcb::Decrypt(cipher, wrongKey), std::nullopt);
        // One error comes from Encrypt and one from Decrypt.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_TRUE(log.Contains("16 bytes, got " + std::to_string(size)));
        EXPECT_FALSE(log.Contains(secret));
    }
}

}  // namespace
