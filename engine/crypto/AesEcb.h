#pragma once

#include <cstddef>
#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

// AES-128 in ECB mode with PKCS#7 padding: kept for the stored texts that were written with it.
// ECB shows equal blocks as equal, so nothing new should be protected with it.
// A key that is not 16 bytes is a caller's mistake and is logged; a cipher text of a bad length
// or with bad padding (damaged, or made under another key) gives no value and logs nothing.
class AesEcb {
public:
    static constexpr std::size_t KeySize = 16;
    static constexpr std::size_t BlockSize = 16;

    // Always a whole number of blocks: block-aligned input gets one full block of padding.
    static std::optional<Bytes> Encrypt(ByteView plain, ByteView key);
    static std::optional<Bytes> Decrypt(ByteView cipher, ByteView key);
};

}  // namespace engine::crypto
