#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::toolkit {

// Counting and cutting UTF-8 text by characters (code points), as a typing effect shows them.
class Utf8 {
public:
    static std::size_t Count(std::string_view text);
    // The first `count` characters; a stray byte counts as one.
    static std::string Prefix(std::string_view text, std::size_t count);
    // Without its last character.
    static std::string DropLast(std::string_view text);
};

}  // namespace engine::toolkit
