/*
 * Holds the screen's size and converts between its pixels and the renderer's design space. The two
 * conversions are inverses of each other, and both read the current size, so a change of size
 * holds from the next call.
 */
#include "engine/ugui/Screen.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine::ugui {

namespace {

constexpr core::Vector2 Design = render::Renderer::DesignSize;

}  // namespace

int Screen::screenWidth = static_cast<int>(Design.x);
int Screen::screenHeight = static_cast<int>(Design.y);

void Screen::SetSize(int width, int height) {
    // Both sides are checked before either is stored, so a refused size changes nothing and
    // ToDesign divides by at least 1.
    if (width < 1 || height < 1) {
        core::Log::Error("Screen: size " + std::to_string(width) + " x " + std::to_string(height) +
                         " refused; the screen stays " + std::to_string(screenWidth) + " x " +
                         std::to_string(screenHeight));
        return;
    }
    screenWidth = width;
    screenHeight = height;
}

void Screen::ResetSize() {
    screenWidth = static_cast<int>(Design.x);
    screenHeight = static_cast<int>(Design.y);
}

// Flips y before scaling: the design space's top edge, 0, becomes screenHeight and its bottom edge
// becomes 0. On a screen twice as wide as the design, x 100 becomes 200.
core::Vector2 Screen::FromDesign(core::Vector2 designPoint) {
    return {designPoint.x * static_cast<float>(screenWidth) / Design.x,
            (Design.y - designPoint.y) * static_cast<float>(screenHeight) / Design.y};
}

render::Affine Screen::ToDesign() {
    const float scaleX = Design.x / static_cast<float>(screenWidth);
    const float scaleY = Design.y / static_cast<float>(screenHeight);
    return {scaleX, 0, 0, -scaleY, 0, Design.y};
}

}  // namespace engine::ugui
