#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine::render {

enum class TextAlign { Left, Center, Right };

// One piece of text in one style: what the renderer lays out, measures and draws.
struct TextRun {
    std::string text;  // UTF-8; '\n' starts a new line
    std::string font;  // family name; empty for the default, DejaVu Sans
    float size = 24;   // pixel height of the font in design units
    bool bold = false;
    bool italic = false;
    core::Color color = core::Color::Black();
    TextAlign align = TextAlign::Left;
    float wrapWidth = 0;  // lines also break at spaces to stay within this width; 0 for no wrapping
    float lineSpacing = 1;
};

}  // namespace engine::render
