/*
 * Checks AES-GCM sealing and opening against published vectors, altered inputs and wrong sizes.
 * Seal returns the cipher text followed by the tag, and Open needs the same key, nonce and
 * associated data to give the text back. The random-nonce pair puts the nonce in front of that, so
 * the key alone is enough to open it. Failed authentication gives nullopt without a log line,
 * while a wrong key or nonce size also logs an error.
 */
#include "engine/crypto/AesGcm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "tests/crypto/Hex.h"

namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::crypto::AesGcm;
using engine::crypto::AsBytes;
using engine::crypto::Bytes;
using engine::crypto::ByteView;
using vellomar::tests::FromHex;
using vellomar::tests::ToHex;

// Makes an owned copy, because AsBytes gives only a view of the text.
Bytes Of(std::string_view text) {
    const ByteView bytes = AsBytes(text);
    return {bytes.begin(), bytes.end()};
}

// 64 bytes in hexadecimal. Cases that use substr(0, 120) take 60 bytes, so their last block is
// only partly filled.
const std::string GcmPlain =
    "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
    "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255";
const std::string GcmAad = "feedfacedeadbeeffeedfacedeadbeefabaddad2";

// Test cases of "The Galois/Counter Mode of Operation" (McGrew, Viega); 13 to 16 use 256-bit keys.
TEST(AesGcm, KnownAnswers) {
    const struct {
        const char* name;
        std::string key, nonce, plain, aad, cipher, tag;
    } cases[] = {
        {"test case 13", std::string(64, '0'), std::string(24, '0'), "", "", "",
         "530f8afbc74536b9a963b4f1c4cb738b"},
        {"test case 14", std::string(64, '0'), std::string(24, '0'), std::string(32, '0'), "",
         "cea7403d4d606b6e074ec5d3baf39d18", "d0d1c8a799996bf0265b98b5d48ab919"},
        {"test case 15", "feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308",
         "cafebabefacedbaddecaf888", GcmPlain, "",
         "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
         "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad",
         "b094dac5d93471bdec1a502270e3cc6c"},
        {"test case 16", "feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308",
         "cafebabefacedbaddecaf888", GcmPlain.substr(0, 120), GcmAad,
         "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
         "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662",
         "76fc6ece0f4e1768cddf8853bb2d551b"},
        {"test case 2 (128-bit key)", std::string(32, '0'), std::string(24, '0'), std::string(32, '0'), "",
         "0388dace60b6a392f328c2b971b2fe78", "ab6e47d42cec13bdf53a67b21257bddf"},
        {"test case 4 (128-bit key)", "feffe9928665731c6d6a8f9467308308", "cafebabefacedbaddecaf888",
         GcmPlain.substr(0, 120), GcmAad,
         "42831ec2217774244b7221b784d0d49ce3aa212f2c02a4e035c17e2329aca12e"
         "21d514b25466931c7d8f6a5aac84aa051ba30b396a0aac973d58e091",
         "5bc94fbc3221a5db94fae95ae7121a47"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes key = FromHex(c.key), nonce = FromHex(c.nonce), aad = FromHex(c.aad);
        const auto sealed = AesGcm::Seal(FromHex(c.plain), key, nonce, aad);
        ASSERT_TRUE(sealed);
        // The tag follows the cipher text directly. In test case 13 the text is empty, so the
        // sealed bytes are the 16-byte tag alone.
        EXPECT_EQ(ToHex(*sealed), c.cipher + c.tag);
        const auto opened = AesGcm::Open(*sealed, key, nonce, aad);
        // An empty text opens to a present but empty value, so presence is checked apart from the
        // content.
        ASSERT_TRUE(opened);
        EXPECT_EQ(ToHex(*opened), c.plain);
    }
}

class AesGcmTamper : public ::testing::Test {
protected:
    // Holds everything Open takes, so that a case can alter any one part through a single
    // function.
    struct Inputs {
        Bytes sealed, key, nonce, aad;
    };

    // The cases below index into these sizes: key[31] and nonce[11] are the last bytes of a
    // 32-byte key and a 12-byte nonce. SetUp fills the sealed part, which depends on the others.
    Inputs good{{}, Bytes(32, 0x5A), FromHex("000102030405060708090a0b"), Of("header")};
    const std::string plain = "{\"token\":\"abc\",\"level\":12}";

    void SetUp() override { good.sealed = AesGcm::Seal(AsBytes(plain), good.key, good.nonce, good.aad).value(); }
};

TEST_F(AesGcmTamper, AnyChangeFailsToOpen) {
    // The unchanged inputs must open first; otherwise the failures below would prove nothing about
    // the changes.
    ASSERT_EQ(AesGcm::Open(good.sealed, good.key, good.nonce, good.aad), Of(plain));

    // The plain text has 26 bytes, so sealed has 42: the last cipher byte is at 42 - 16 - 1 = 25
    // and the tag fills 26 to 41. Cutting or appending a byte shifts where the tag is read from.
    const struct {
        const char* change;
        std::function<void(Inputs&)> apply;
    } cases[] = {
        {"first cipher byte", [](Inputs& in) { in.sealed.front() ^= 0x01; }},
        {"last cipher byte", [](Inputs& in) { in.sealed[in.sealed.size() - AesGcm::TagSize - 1] ^= 0x80; }},
        {"last tag byte", [](Inputs& in) { in.sealed.back() ^= 0x01; }},
        {"tag cut short", [](Inputs& in) { in.sealed.pop_back(); }},
        {"byte appended", [](Inputs& in) { in.sealed.push_back(0); }},
        {"only the tag", [](Inputs& in) { in.sealed.erase(in.sealed.begin(), in.sealed.end() - AesGcm::TagSize); }},
        {"shorter than a tag", [](Inputs& in) { in.sealed.resize(AesGcm::TagSize - 1); }},
        {"nothing", [](Inputs& in) { in.sealed.clear(); }},
        {"other nonce", [](Inputs& in) { in.nonce[11] ^= 0x01; }},
        {"other associated data", [](Inputs& in) { in.aad[0] ^= 0x01; }},
        {"associated data left out", [](Inputs& in) { in.aad.clear(); }},
        {"other key", [](Inputs& in) { in.key[31] ^= 0x01; }},
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case starts from a fresh copy, so that changes do not add up.
        Inputs in = good;
        c.apply(in);
        EXPECT_EQ(AesGcm::Open(in.sealed, in.key, in.nonce, in.aad), std::nullopt);
    }
    // A text that fails to authenticate is an ordinary result here and leaves no log line.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AesGcm, WrongKeyOrNonceSizeIsLoggedWithoutSecrets) {
    const std::string secret = "hidden-plain-text";
    const Bytes key(32, 0x11), nonce(12, 0x22);
    const Bytes sealed = AesGcm::Seal(AsBytes(secret), key, nonce).value();

    // Each row has one wrong size and one right one, so the message shows which check answered. A
    // 24-byte key is valid for AES in general but not accepted here.
    const struct {
        std::size_t keySize, nonceSize;
        std::string message;
    } cases[] = {
        {0, 12, "32 or 16 bytes, got 0"},
        {24, 12, "32 or 16 bytes, got 24"},
        {31, 12, "32 or 16 bytes, got 31"},
        {33, 12, "32 or 16 bytes, got 33"},
        {32, 0, "12 bytes, got 0"},
        {32, 8, "12 bytes, got 8"},
        {32, 16, "12 bytes, got 16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        LogCapture log;
        // The fill bytes match those used for sealing, so only the length differs.
        const Bytes wrongKey(c.keySize, 0x11), wrongNonce(c.nonceSize, 0x22);
        EXPECT_EQ(AesGcm::Seal(AsBytes(secret), wrongKey, wrongNonce), std::nullopt);
        EXPECT_EQ(AesGcm::Open(sealed, wrongKey, wrongNonce), std::nullopt);
        // Seal and Open each log one error.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_FALSE(log.Contains(secret));
    }
}

TEST(AesGcm, RandomNoncePacksNonceCipherAndTag) {
    const std::string plain = "{\"uid\":7}";
    for (std::size_t keySize : {AesGcm::KeySize, AesGcm::ShortKeySize}) {
        SCOPED_TRACE(keySize);
        const Bytes key(keySize, 0x3C);
        const Bytes first = AesGcm::SealWithRandomNonce(AsBytes(plain), key).value();
        const Bytes second = AesGcm::SealWithRandomNonce(AsBytes(plain), key).value();
        // 12 bytes of nonce, 9 of text and 16 of tag make 37. The check is an ASSERT because the
        // slices below rely on this length.
        ASSERT_EQ(first.size(), AesGcm::NonceSize + plain.size() + AesGcm::TagSize);
        // Reusing a nonce under one key breaks GCM, so each call must draw its own. Two random
        // 12-byte nonces match with a chance of 1 in 2^96.
        EXPECT_NE(ToHex(ByteView(first).first(AesGcm::NonceSize)), ToHex(ByteView(second).first(AesGcm::NonceSize)));
        EXPECT_NE(first, second);

        // The leading bytes are the nonce the rest was sealed under.
        const ByteView packed(first);
        EXPECT_EQ(AesGcm::Open(packed.subspan(AesGcm::NonceSize), key, packed.first(AesGcm::NonceSize)),
                  Of(plain));
        EXPECT_EQ(AesGcm::OpenWithPrefixedNonce(first, key), Of(plain));
        EXPECT_EQ(AesGcm::OpenWithPrefixedNonce(second, key), Of(plain));

        Bytes otherNonce = first;
        // The nonce is not encrypted, but it enters the tag, so one flipped bit in it must stop
        // the text from opening.
        otherNonce[0] ^= 0x01;
        EXPECT_EQ(AesGcm::OpenWithPrefixedNonce(otherNonce, key), std::nullopt);
    }
}

TEST(AesGcm, PackedTextTooShortOrKeyWrong) {
    const Bytes key(32, 0x3C);
    // With no text, only nonce and tag remain: 28 bytes, the shortest packed form there is.
    const Bytes packed = AesGcm::SealWithRandomNonce({}, key).value();
    ASSERT_EQ(packed.size(), AesGcm::NonceSize + AesGcm::TagSize);
    EXPECT_EQ(AesGcm::OpenWithPrefixedNonce(packed, key), Bytes{});

    LogCapture log;
    // At 27 bytes there is no room for a nonce and a whole tag, which counts as bad data and is
    // not logged.
    EXPECT_EQ(AesGcm::OpenWithPrefixedNonce(ByteView(packed).first(packed.size() - 1), key), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(AesGcm::SealWithRandomNonce({}, Bytes(20, 0x3C)), std::nullopt);
    // Both the key size and the length are wrong here. The second error expected below means the
    // key must be checked before the short input is turned away.
    EXPECT_EQ(AesGcm::OpenWithPrefixedNonce(ByteView(packed).first(4), Bytes(20, 0x3C)), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
