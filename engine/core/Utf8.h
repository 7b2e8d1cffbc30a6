#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::core {

// Counting and cutting UTF-8 text by characters (code points), as typing and typing effects need.
class Utf8 {
public:
    // The bytes of the character a lead byte starts; a stray byte counts as one.
    static std::size_t SequenceLength(unsigned char lead);
    static std::size_t Count(std::string_view text);
    // The first `count` characters; a stray byte counts as one.
    static std::string Prefix(std::string_view text, std::size_t count);
    // Without its last character.
    static std::string DropLast(std::string_view text);
};

}  // namespace engine::core
