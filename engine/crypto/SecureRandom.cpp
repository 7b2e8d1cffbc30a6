/*
 * Fills a buffer of the requested size from RAND_bytes, in pieces of at most 1,048,576 bytes, and
 * returns it whole or throws. A count of zero gives an empty vector without asking OpenSSL.
 */
#include "engine/crypto/SecureRandom.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <openssl/err.h>
#include <openssl/rand.h>

namespace engine::crypto {

namespace {

// RAND_bytes counts in int.
constexpr std::size_t Chunk = std::size_t{1} << 20;

}  // namespace

std::vector<std::uint8_t> SecureRandom::Bytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t done = 0; done < count; done += Chunk) {
        // The last piece takes what is left: 2,500,000 bytes go as 1,048,576, 1,048,576 and
        // 402,848.
        const std::size_t size = std::min(Chunk, count - done);
        if (RAND_bytes(bytes.data() + done, static_cast<int>(size)) != 1) {
            char reason[256] = "no reason given";
            if (unsigned long code = ERR_get_error(); code != 0) ERR_error_string_n(code, reason, sizeof reason);
            ERR_clear_error();
            throw std::runtime_error("SecureRandom: the system random source failed (" + std::string(reason) + ")");
        }
    }
    return bytes;
}

}  // namespace engine::crypto
