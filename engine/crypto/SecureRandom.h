#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::crypto {

// Bytes from the operating system's cryptographic random source, for nonces and keys; the
// engine's seedable random source is for game play only.
class SecureRandom {
public:
    // Throws std::runtime_error when the system cannot give random bytes: going on with
    // predictable ones would be worse than stopping.
    static std::vector<std::uint8_t> Bytes(std::size_t count);
};

}  // namespace engine::crypto
