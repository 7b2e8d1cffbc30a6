#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

struct TextLine {
    std::string text;
    core::Vector2 offset;  // top left of the line in the text's box (origin top left, y down)
    float width = 0;
};

// Lines of a text run placed in its box. The box is as wide as the wrap width when there is one, else
// as the widest line; lines align within it.
struct TextLayout {
    std::vector<TextLine> lines;
    core::Vector2 size;  // the widest line and the height of all lines
    float lineHeight = 0;
};

}  // namespace engine::render
