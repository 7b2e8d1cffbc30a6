#pragma once

#include <cstddef>
#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

// AES-GCM with a 12-byte nonce and a 16-byte tag: a 32-byte key gives AES-256, a 16-byte key
// AES-128. A sealed text is the ciphertext (as long as the plain text) followed by the tag.
// A key or nonce of another size is a caller's mistake and is logged; a sealed text that does not
// authenticate (damaged, another key, nonce or associated data) gives no value and logs nothing.
class AesGcm {
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t ShortKeySize = 16;
    static constexpr std::size_t NonceSize = 12;
    static constexpr std::size_t TagSize = 16;

    // A nonce must never be used twice with one key.
    static std::optional<Bytes> Seal(ByteView plain, ByteView key, ByteView nonce, ByteView aad = {});
    static std::optional<Bytes> Open(ByteView sealed, ByteView key, ByteView nonce, ByteView aad = {});

    // nonce || ciphertext || tag with a fresh nonce from SecureRandom (which throws
    // std::runtime_error if the system cannot give one).
    static std::optional<Bytes> SealWithRandomNonce(ByteView plain, ByteView key, ByteView aad = {});
    static std::optional<Bytes> OpenWithPrefixedNonce(ByteView packed, ByteView key, ByteView aad = {});
};

}  // namespace engine::crypto
