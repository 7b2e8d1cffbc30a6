/*
 * Walks UTF-8 text one sequence at a time and adds up the UTF-16 units each would take. Both
 * public methods step with SequenceAt, so they agree on where characters start and how invalid
 * bytes count. Each step moves on at least one byte, so the walks end on any input.
 */
#include "engine/core/Utf16.h"

namespace engine::core {

namespace {

struct Sequence {
    std::size_t bytes;
    std::size_t units;
};

bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// The well-formed UTF-8 sequence at `pos`, or one invalid byte.
Sequence SequenceAt(std::string_view text, std::size_t pos) {
    // Past the end this reads as 0, which is no continuation byte, so a sequence cut short by the
    // end counts as invalid.
    const auto byte = [&](std::size_t i) {
        return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {1, 1};
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        // A smaller second byte would spell a character that fits in two bytes.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {1, 1};
    }
    if (!InRange(byte(1), low, high)) return {1, 1};
    for (std::size_t i = 2; i < length; ++i)
        if (!InRange(byte(i), 0x80, 0xBF)) return {1, 1};
    return {length, length == 4 ? 2u : 1u};
}

}  // namespace

std::size_t Utf16::Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Sequence sequence = SequenceAt(text, pos);
        pos += sequence.bytes;
        units += sequence.units;
    }
    return units;
}

std::string Utf16::Substring(std::string_view text, std::size_t start, std::size_t count) {
    // With the default count the sum would overflow for a start above 0, so the end is capped
    // instead.
    const std::size_t end = count > std::string::npos - start ? std::string::npos : start + count;
    std::string out;
    std::size_t unit = 0;
    for (std::size_t pos = 0; pos < text.size() && unit < end;) {
        const Sequence sequence = SequenceAt(text, pos);
        // For "a", U+1F600, "b", a start of 1 and a count of 1 give nothing: the middle character
        // needs units 1 and 2.
        if (unit >= start && unit + sequence.units <= end) out.append(text.substr(pos, sequence.bytes));
        pos += sequence.bytes;
        unit += sequence.units;
    }
    return out;
}

}  // namespace engine::core
