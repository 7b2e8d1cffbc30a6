#include "engine/crypto/Base64.h"

#include <algorithm>

#include <openssl/evp.h>

namespace engine::crypto {

namespace {

// OpenSSL's block coder counts in int; whole groups per call keep padding in the last call only.
constexpr std::size_t EncodeChunk = 3 * 16384;
constexpr std::size_t DecodeChunk = 4 * 16384;

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Number of '=' signs if the text is well-formed Base64, else none.
std::optional<std::size_t> Validate(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) return std::nullopt;
    const std::size_t body = text.size() - padding;
    for (std::size_t i = 0; i < body; ++i)
        if (ValueOf(text[i]) < 0) return std::nullopt;
    // The bits the padding stands for must be zero, so every byte string has one encoding.
    if (padding == 1 && (ValueOf(text[body - 1]) & 0x03) != 0) return std::nullopt;
    if (padding == 2 && (ValueOf(text[body - 1]) & 0x0F) != 0) return std::nullopt;
    return padding;
}

}  // namespace

std::string Base64::Encode(ByteView bytes) {
    std::string text;
    for (std::size_t done = 0; done < bytes.size(); done += EncodeChunk) {
        const std::size_t count = std::min(EncodeChunk, bytes.size() - done);
        const std::size_t start = text.size();
        // One more for the terminating zero the block coder writes.
        text.resize(start + (count + 2) / 3 * 4 + 1);
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + start),
                                            bytes.data() + done, static_cast<int>(count));
        text.resize(start + static_cast<std::size_t>(written));
    }
    return text;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    const std::optional<std::size_t> padding = Validate(text);
    if (!padding) return std::nullopt;
    Bytes bytes(text.size() / 4 * 3);
    std::size_t written = 0;
    for (std::size_t done = 0; done < text.size(); done += DecodeChunk) {
        const std::size_t count = std::min(DecodeChunk, text.size() - done);
        const int decoded = EVP_DecodeBlock(bytes.data() + written,
                                            reinterpret_cast<const unsigned char*>(text.data() + done),
                                            static_cast<int>(count));
        if (decoded < 0) return std::nullopt;
        written += static_cast<std::size_t>(decoded);
    }
    // The block decoder writes a zero byte for each '='.
    bytes.resize(written - *padding);
    return bytes;
}

std::optional<std::string> Base64::DecodeText(std::string_view text) {
    std::optional<Bytes> bytes = Decode(text);
    if (!bytes) return std::nullopt;
    return ToText(*bytes);
}

}  // namespace engine::crypto
