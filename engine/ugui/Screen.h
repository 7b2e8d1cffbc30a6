#pragma once

#include "engine/core/Math.h"
#include "engine/render/Affine.h"

namespace engine::ugui {

// The screen the built-in UI lays out on, in pixels, origin at the bottom left, y up. It starts as the
// renderer's design space; tests and the composition root may give it another size, and drawing then
// stretches the screen over the design space.
class Screen {
public:
    static int width() { return screenWidth; }
    static int height() { return screenHeight; }
    static core::Vector2 size() { return {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}; }
    // A size below one pixel on either side is refused with an error.
    static void SetSize(int width, int height);
    // Back to the design space's size.
    static void ResetSize();

    // A point of the input layer (the design space: origin top left, y down) as a screen point.
    static core::Vector2 FromDesign(core::Vector2 designPoint);
    // Screen points into the design space, for drawing.
    static render::Affine ToDesign();

private:
    static int screenWidth;
    static int screenHeight;
};

}  // namespace engine::ugui
