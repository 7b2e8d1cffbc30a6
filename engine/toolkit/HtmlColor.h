#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine::toolkit {

// Colours as designers write them: "#RRGGBB" or "#AARRGGBB", hexadecimal in either case.
class HtmlColor {
public:
    // None for any other text.
    static std::optional<core::Color> Parse(std::string_view text);
};

}  // namespace engine::toolkit
