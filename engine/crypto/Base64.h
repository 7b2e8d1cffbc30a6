#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

// Base64 with the standard alphabet and its trailing '=' signs, no line breaks.
// Decoding is strict: a length that is not a multiple of 4, a character outside the alphabet,
// misplaced or surplus '=' signs, or non-zero bits under the padding give no value. It never
// throws and logs nothing; the caller knows what the text was and says so.
class Base64 {
public:
    static std::string Encode(ByteView bytes);
    static std::string Encode(std::string_view text) { return Encode(AsBytes(text)); }

    static std::optional<Bytes> Decode(std::string_view text);
    static std::optional<std::string> DecodeText(std::string_view text);
};

}  // namespace engine::crypto
