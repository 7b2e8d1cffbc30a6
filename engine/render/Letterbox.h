#pragma once

#include "engine/core/Math.h"

namespace engine::render {

// How the design space sits in a window: scaled uniformly to fit, centred, with bars on the two sides
// that are left over. The same sums as the logical size of SDL's renderer, kept in floats.
class Letterbox {
public:
    Letterbox(core::Vector2 windowSize, core::Vector2 designSize);

    core::Vector2 WindowSize() const { return windowSize; }
    // Window pixels per design unit.
    float Scale() const { return scale; }
    // The part of the window the design space covers, in window pixels.
    core::Rect Viewport() const { return viewport; }

    core::Vector2 DesignToWindow(core::Vector2 design) const;
    core::Vector2 WindowToDesign(core::Vector2 window) const;

private:
    core::Vector2 windowSize;
    core::Vector2 designSize;
    float scale = 0;
    core::Rect viewport;
};

}  // namespace engine::render
