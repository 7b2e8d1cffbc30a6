#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <openssl/evp.h>

namespace engine::crypto {

// One OpenSSL cipher context. When it goes it also empties OpenSSL's error queue, so a failed
// decryption leaves nothing behind for an unrelated later call to trip over.
class CipherContext {
public:
    CipherContext();
    ~CipherContext();
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;

    EVP_CIPHER_CTX* Get() const { return context.get(); }
    explicit operator bool() const { return context != nullptr; }

    // Logs a failed OpenSSL step with the library's reason (never key or data).
    static void LogFailure(std::string_view who, std::string_view step);

    // OpenSSL counts bytes in int; a larger input is refused with a logged error.
    static std::optional<int> Length(std::size_t size, std::string_view who);

private:
    struct Free {
        void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
    };
    std::unique_ptr<EVP_CIPHER_CTX, Free> context;
};

}  // namespace engine::crypto
