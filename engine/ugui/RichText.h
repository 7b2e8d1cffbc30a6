#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ugui {

// The markup of the built-in UI's texts: <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>
// and <size=N>, each closed by its own </...>. A tag that does not parse, or a closing tag without
// its opening, is shown as written; a tag left open lasts to the end.
class RichText {
public:
    struct Style {
        bool bold = false;
        bool italic = false;
        // Set by a <color> tag; otherwise the text's own colour is drawn.
        bool colored = false;
        core::Color color = core::Color::Black();
        float size = 14;
        bool operator==(const Style&) const = default;
    };
    struct Span {
        std::string text;
        Style style;
    };

    // Adjacent text of one style makes one span; no span is empty.
    static std::vector<Span> Parse(std::string_view text, const Style& base);
    // "#RRGGBB", "#RRGGBBAA" or one of the usual names (red, white, ...); false when it is neither.
    static bool ParseColor(std::string_view value, core::Color& color);
};

}  // namespace engine::ugui
