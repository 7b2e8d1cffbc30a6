/*
 * Seals and opens byte strings with AES-GCM through OpenSSL. Both directions check key, nonce and
 * lengths, run Start for the set-up and associated data, then process the text and finish with the
 * tag. The order is fixed: associated data goes in before the text, the tag can be read only after
 * the encrypting final, and it must be set before the decrypting final, which compares it. The two
 * methods that carry the nonce wrap Seal and Open, adding or splitting off the first 12 bytes.
 */
#include "engine/crypto/AesGcm.h"

#include <algorithm>
#include <array>
#include <string>

#include <openssl/crypto.h>

#include "engine/core/Log.h"
#include "engine/crypto/CipherContext.h"
#include "engine/crypto/SecureRandom.h"

namespace engine::crypto {

namespace {

// The key size alone picks the cipher; null means the error has been logged and the caller just
// gives up.
const EVP_CIPHER* CipherFor(ByteView key) {
    if (key.size() == AesGcm::KeySize) return EVP_aes_256_gcm();
    if (key.size() == AesGcm::ShortKeySize) return EVP_aes_128_gcm();
    core::Log::Error("AesGcm: the key must be 32 or 16 bytes, got " + std::to_string(key.size()));
    return nullptr;
}

bool NonceFits(ByteView nonce) {
    if (nonce.size() == AesGcm::NonceSize) return true;
    core::Log::Error("AesGcm: the nonce must be 12 bytes, got " + std::to_string(nonce.size()));
    return false;
}

// Set-up shared by both directions: cipher, key, nonce (12 bytes is GCM's default) and the
// associated data, which is authenticated but not encrypted.
bool Start(const CipherContext& context, const EVP_CIPHER* cipher, bool encrypt, ByteView key, ByteView nonce,
           ByteView aad, int aadLength) {
    // No nonce length is passed, so OpenSSL reads 12 bytes from the pointer; callers must have
    // passed NonceFits first.
    const int ok = encrypt ? EVP_EncryptInit_ex(context.Get(), cipher, nullptr, key.data(), nonce.data())
                           : EVP_DecryptInit_ex(context.Get(), cipher, nullptr, key.data(), nonce.data());
    if (ok != 1) {
        CipherContext::LogFailure("AesGcm", "set-up");
        return false;
    }
    if (aadLength == 0) return true;
    int ignored = 0;
    // A null output buffer is what tells OpenSSL that these bytes are associated data.
    const int added = encrypt ? EVP_EncryptUpdate(context.Get(), nullptr, &ignored, aad.data(), aadLength)
                              : EVP_DecryptUpdate(context.Get(), nullptr, &ignored, aad.data(), aadLength);
    if (added != 1) {
        CipherContext::LogFailure("AesGcm", "associated data");
        return false;
    }
    return true;
}

}  // namespace

std::optional<Bytes> AesGcm::Seal(ByteView plain, ByteView key, ByteView nonce, ByteView aad) {
    const EVP_CIPHER* cipher = CipherFor(key);
    if (!cipher || !NonceFits(nonce)) return std::nullopt;
    const std::optional<int> length = CipherContext::Length(plain.size(), "AesGcm");
    const std::optional<int> aadLength = CipherContext::Length(aad.size(), "AesGcm");
    if (!length || !aadLength) return std::nullopt;
    CipherContext context;
    if (!context || !Start(context, cipher, true, key, nonce, aad, *aadLength)) return std::nullopt;

    // GCM needs no padding, so 100 bytes of text take 116: the ciphertext and then the tag.
    Bytes sealed(plain.size() + TagSize);
    int written = 0;
    if (*length > 0 && EVP_EncryptUpdate(context.Get(), sealed.data(), &written, plain.data(), *length) != 1) {
        CipherContext::LogFailure("AesGcm", "encrypting");
        return std::nullopt;
    }
    int last = 0;
    // Final adds no bytes in GCM but completes the tag, so it has to run before the tag is
    // fetched.
    if (EVP_EncryptFinal_ex(context.Get(), sealed.data() + written, &last) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.Get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TagSize),
                            sealed.data() + plain.size()) != 1) {
        CipherContext::LogFailure("AesGcm", "making the tag");
        return std::nullopt;
    }
    return sealed;
}

std::optional<Bytes> AesGcm::Open(ByteView sealed, ByteView key, ByteView nonce, ByteView aad) {
    const EVP_CIPHER* cipher = CipherFor(key);
    if (!cipher || !NonceFits(nonce)) return std::nullopt;
    // Sealed empty text is the tag alone, so 16 bytes is the shortest input that can be valid.
    if (sealed.size() < TagSize) return std::nullopt;
    const ByteView body = sealed.first(sealed.size() - TagSize);
    const std::optional<int> length = CipherContext::Length(body.size(), "AesGcm");
    const std::optional<int> aadLength = CipherContext::Length(aad.size(), "AesGcm");
    if (!length || !aadLength) return std::nullopt;
    CipherContext context;
    if (!context || !Start(context, cipher, false, key, nonce, aad, *aadLength)) return std::nullopt;

    Bytes plain(body.size());
    int written = 0;
    // What this writes is unverified until final succeeds, so it must not be used or returned
    // before then.
    if (*length > 0 && EVP_DecryptUpdate(context.Get(), plain.data(), &written, body.data(), *length) != 1) {
        CipherContext::LogFailure("AesGcm", "decrypting");
        return std::nullopt;
    }
    // OpenSSL takes the expected tag through a non-const pointer.
    std::array<std::uint8_t, TagSize> tag{};
    std::copy(sealed.end() - TagSize, sealed.end(), tag.begin());
    if (EVP_CIPHER_CTX_ctrl(context.Get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TagSize), tag.data()) != 1) {
        CipherContext::LogFailure("AesGcm", "setting the tag");
        return std::nullopt;
    }
    int last = 0;
    if (EVP_DecryptFinal_ex(context.Get(), plain.data() + written, &last) != 1) {
        // Unauthenticated plain text is never handed out, nor left in memory.
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

std::optional<Bytes> AesGcm::SealWithRandomNonce(ByteView plain, ByteView key, ByteView aad) {
    // Checked here as well as in Seal so that a bad key is logged before random bytes are drawn.
    if (!CipherFor(key)) return std::nullopt;
    const Bytes nonce = SecureRandom::Bytes(NonceSize);
    std::optional<Bytes> sealed = Seal(plain, key, nonce, aad);
    if (!sealed) return std::nullopt;
    // Seal's result moves up by 12 bytes: 100 bytes of text end as 12 + 100 + 16 = 128.
    sealed->insert(sealed->begin(), nonce.begin(), nonce.end());
    return sealed;
}

std::optional<Bytes> AesGcm::OpenWithPrefixedNonce(ByteView packed, ByteView key, ByteView aad) {
    // The key is checked first, so a wrong size is logged even when packed is short. Below 28
    // bytes there is no room for both nonce and tag.
    if (!CipherFor(key) || packed.size() < NonceSize + TagSize) return std::nullopt;
    return Open(packed.subspan(NonceSize), key, packed.first(NonceSize), aad);
}

}  // namespace engine::crypto
