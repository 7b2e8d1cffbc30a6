/*
 * Converts between bytes and hexadecimal text for the crypto tests; ToHex writes lower case, so
 * expected text must be lower case too.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace vellomar::tests {

// Test vectors are written in hexadecimal, as their sources print them.
inline engine::crypto::Bytes FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) throw std::invalid_argument("odd hex length");
    engine::crypto::Bytes bytes;
    // Two characters make one byte, so "0a" becomes 10.
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

inline std::string ToHex(engine::crypto::ByteView bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : bytes) {
        // The high half comes first: 0xA3 gives "a3".
        hex += digits[b >> 4];
        hex += digits[b & 0x0F];
    }
    return hex;
}

}  // namespace vellomar::tests
