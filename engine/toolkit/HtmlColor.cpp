/*
 * Turns a hash sign and six or eight hexadecimal digits into a colour with channels from 0 to 1,
 * rejecting anything else.
 */
#include "engine/toolkit/HtmlColor.h"

namespace engine::toolkit {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<core::Color> HtmlColor::Parse(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};  // a, r, g, b
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int high = HexDigit(text[1 + 2 * i]), low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return std::nullopt;
        // Six digits start at index 1 and leave alpha at 1; eight start at 0. "#FF8000" gives red
        // 1, green 128/255 and blue 0.
        channels[4 - count + i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return core::Color{channels[1], channels[2], channels[3], channels[0]};
}

}  // namespace engine::toolkit
