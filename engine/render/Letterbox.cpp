#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine::render {

Letterbox::Letterbox(core::Vector2 windowSize_, core::Vector2 designSize_)
    : windowSize(windowSize_), designSize(designSize_) {
    if (designSize.x <= 0 || designSize.y <= 0 || windowSize.x <= 0 || windowSize.y <= 0) return;
    scale = std::min(windowSize.x / designSize.x, windowSize.y / designSize.y);
    const core::Vector2 covered = designSize * scale;
    viewport = {(windowSize.x - covered.x) / 2, (windowSize.y - covered.y) / 2, covered.x, covered.y};
}

core::Vector2 Letterbox::DesignToWindow(core::Vector2 design) const {
    return core::Vector2{viewport.x, viewport.y} + design * scale;
}

core::Vector2 Letterbox::WindowToDesign(core::Vector2 window) const {
    // A window with no area maps every point to the design centre rather than dividing by zero.
    if (scale <= 0) return designSize / 2;
    return (window - core::Vector2{viewport.x, viewport.y}) / scale;
}

}  // namespace engine::render
