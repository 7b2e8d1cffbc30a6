/*
 * Steps through UTF-8 by the length each lead byte announces, without looking at the bytes that
 * follow.
 */
#include "engine/core/Utf8.h"

#include <algorithm>

namespace engine::core {

std::size_t Utf8::SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::size_t Utf8::Count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i]))) ++count;
    return count;
}

std::string Utf8::Prefix(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t n = 0; n < count && end < text.size(); ++n)
        end += SequenceLength(static_cast<unsigned char>(text[end]));
    // A text cut inside its last character can put end past its size: a lone 0xE2 steps by 3.
    return std::string(text.substr(0, std::min(end, text.size())));
}

std::string Utf8::DropLast(std::string_view text) {
    const std::size_t count = Count(text);
    // Zero is handled apart because count - 1 would wrap round.
    return count == 0 ? std::string() : Prefix(text, count - 1);
}

}  // namespace engine::core
