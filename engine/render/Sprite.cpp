/*
 * Builds sprites whose rectangle, counted from the bottom left, is clipped to the texture when one
 * is given explicitly, and converts it to the top-left origin that Renderer::DrawSprite takes.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::render {

Sprite::Sprite(std::shared_ptr<Texture> texture_)
    : texture(std::move(texture_)),
      rect(texture ? core::Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}
                   : core::Rect{}) {}

Sprite::Sprite(std::shared_ptr<Texture> texture_, core::Rect rect_, core::Vector2 pivot_, float pixelsPerUnit_)
    : texture(std::move(texture_)), rect(rect_), pivot(pivot_), pixelsPerUnit(pixelsPerUnit_) {
    if (pixelsPerUnit <= 0) {
        core::Log::Error("sprite: pixels per unit " + std::to_string(pixelsPerUnit) + " is not positive; using " +
                         std::to_string(DefaultPixelsPerUnit));
        pixelsPerUnit = DefaultPixelsPerUnit;
    }
    if (!texture) return;
    const float width = static_cast<float>(texture->Width()), height = static_cast<float>(texture->Height());
    const float x0 = std::clamp(rect.x, 0.0f, width), y0 = std::clamp(rect.y, 0.0f, height);
    // The lower bound x0 keeps the size from going negative. In a 100-wide texture, x 80 with
    // width 50 becomes width 20, while x 150 ends up with width 0.
    const float x1 = std::clamp(rect.xMax(), x0, width), y1 = std::clamp(rect.yMax(), y0, height);
    const core::Rect clipped{x0, y0, x1 - x0, y1 - y0};
    if (!(clipped == rect)) {
        core::Log::Error("sprite: rectangle (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " +
                         std::to_string(rect.width) + ", " + std::to_string(rect.height) +
                         ") reaches outside its " + std::to_string(texture->Width()) + "x" +
                         std::to_string(texture->Height()) + " texture; clipped");
        rect = clipped;
    }
}

core::Rect Sprite::SourceRect() const {
    const float height = texture ? static_cast<float>(texture->Height()) : 0.0f;
    // The rectangle's top edge becomes its y: with height 100, y 10 and height 30 give 100 - 40 =
    // 60.
    return {rect.x, height - rect.yMax(), rect.width, rect.height};
}

}  // namespace engine::render
