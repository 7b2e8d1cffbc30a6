/*
 * Owns one OpenSSL cipher context and turns failures around it into log lines. Failing to create
 * the context is logged, not thrown, so an object must be tested with its bool operator before Get
 * is used.
 */
#include "engine/crypto/CipherContext.h"

#include <climits>
#include <string>

#include <openssl/err.h>

#include "engine/core/Log.h"

namespace engine::crypto {

namespace {

// Room for a block of padding and a tag on top of the input.
constexpr std::size_t MaxLength = INT_MAX - 64;

}  // namespace

CipherContext::CipherContext() : context(EVP_CIPHER_CTX_new()) {
    if (!context) LogFailure("CipherContext", "creating a cipher context");
}

// The body runs before the context member is freed, and it empties the calling thread's queue.
CipherContext::~CipherContext() { ERR_clear_error(); }

void CipherContext::LogFailure(std::string_view who, std::string_view step) {
    std::string line = std::string(who) + ": OpenSSL failed at " + std::string(step);
    // This takes the oldest queued error; zero means the queue is empty, and the line then goes
    // out without a reason.
    if (unsigned long code = ERR_get_error(); code != 0) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        line += " (" + std::string(reason) + ")";
    }
    ERR_clear_error();
    core::Log::Error(line);
}

std::optional<int> CipherContext::Length(std::size_t size, std::string_view who) {
    if (size > MaxLength) {
        core::Log::Error(std::string(who) + ": input of " + std::to_string(size) + " bytes is too large");
        return std::nullopt;
    }
    // The bound checked above keeps this cast from overflowing.
    return static_cast<int>(size);
}

}  // namespace engine::crypto
