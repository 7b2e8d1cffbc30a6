/*
 * Runs AES-128-ECB in one go through OpenSSL's init, update and final calls, with a fresh context
 * per call. Key and length are checked first; the output buffer is then made large enough for the
 * worst case and cut down to what update and final report. OpenSSL's default padding stays on, so
 * final writes the padding when encrypting and checks it when decrypting.
 */
#include "engine/crypto/AesEcb.h"

#include <string>

#include <openssl/crypto.h>

#include "engine/core/Log.h"
#include "engine/crypto/CipherContext.h"

namespace engine::crypto {

namespace {

bool KeyFits(ByteView key) {
    if (key.size() == AesEcb::KeySize) return true;
    core::Log::Error("AesEcb: the key must be 16 bytes, got " + std::to_string(key.size()));
    return false;
}

}  // namespace

std::optional<Bytes> AesEcb::Encrypt(ByteView plain, ByteView key) {
    if (!KeyFits(key)) return std::nullopt;
    const std::optional<int> length = CipherContext::Length(plain.size(), "AesEcb");
    if (!length) return std::nullopt;
    CipherContext context;
    if (!context) return std::nullopt;
    if (EVP_EncryptInit_ex(context.Get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1) {
        CipherContext::LogFailure("AesEcb", "encrypt set-up");
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes: 20 bytes of text give 32, and 16 give 32 as well.
    Bytes cipher(plain.size() + BlockSize);
    int written = 0;
    // Empty input skips the update, and final alone writes one block of padding.
    if (*length > 0 && EVP_EncryptUpdate(context.Get(), cipher.data(), &written, plain.data(), *length) != 1) {
        CipherContext::LogFailure("AesEcb", "encrypting");
        return std::nullopt;
    }
    int last = 0;
    if (EVP_EncryptFinal_ex(context.Get(), cipher.data() + written, &last) != 1) {
        CipherContext::LogFailure("AesEcb", "padding");
        return std::nullopt;
    }
    cipher.resize(static_cast<std::size_t>(written + last));
    return cipher;
}

std::optional<Bytes> AesEcb::Decrypt(ByteView cipher, ByteView key) {
    if (!KeyFits(key)) return std::nullopt;
    // Padded output is whole blocks and at least one, so a text of another size cannot have come
    // from Encrypt.
    if (cipher.empty() || cipher.size() % BlockSize != 0) return std::nullopt;
    const std::optional<int> length = CipherContext::Length(cipher.size(), "AesEcb");
    if (!length) return std::nullopt;
    CipherContext context;
    if (!context) return std::nullopt;
    if (EVP_DecryptInit_ex(context.Get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1) {
        CipherContext::LogFailure("AesEcb", "decrypt set-up");
        return std::nullopt;
    }
    Bytes plain(cipher.size() + BlockSize);
    int written = 0;
    if (EVP_DecryptUpdate(context.Get(), plain.data(), &written, cipher.data(), *length) != 1) {
        CipherContext::LogFailure("AesEcb", "decrypting");
        return std::nullopt;
    }
    int last = 0;
    // Update holds back the last block, as its padding is judged only here: 32 bytes come out as
    // 16 from update and 0 to 15 from final.
    if (EVP_DecryptFinal_ex(context.Get(), plain.data() + written, &last) != 1) {
        // Bad padding: the context's end clears OpenSSL's error; what was decrypted is wiped.
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    plain.resize(static_cast<std::size_t>(written + last));
    return plain;
}

}  // namespace engine::crypto
