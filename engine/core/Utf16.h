#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::core {

// Text measured in UTF-16 units, as the game's texts count characters, over UTF-8 strings: a
// character beyond U+FFFF counts 2, any other 1, and a byte that is not valid UTF-8 counts 1.
class Utf16 {
public:
    static std::size_t Length(std::string_view text);

    // The characters whose units lie wholly in [start, start + count), as UTF-8. A character
    // split by either end is left out, so the result is never a broken sequence.
    static std::string Substring(std::string_view text, std::size_t start, std::size_t count = std::string::npos);
};

}  // namespace engine::core
