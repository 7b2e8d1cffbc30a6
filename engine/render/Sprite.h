#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

// A rectangle of a texture with a pivot, as the game places its images. The rectangle is in texture
// pixels counted from the bottom left like the texture's pixel calls; the pivot runs from (0, 0) at the
// rectangle's bottom left to (1, 1) at its top right. Sprites share their texture.
class Sprite {
public:
    static constexpr float DefaultPixelsPerUnit = 100;

    Sprite() = default;
    // The whole texture, pivot at the centre.
    explicit Sprite(std::shared_ptr<Texture> texture);
    // A rectangle reaching outside the texture is clipped to it, with an error.
    Sprite(std::shared_ptr<Texture> texture, core::Rect rect, core::Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = DefaultPixelsPerUnit);

    // Null for a sprite without a texture; such a sprite draws nothing.
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    core::Rect GetRect() const { return rect; }
    core::Vector2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // The rectangle's size in pixels.
    core::Vector2 Size() const { return {rect.width, rect.height}; }
    // The rectangle in the top-left-origin pixels the renderer takes.
    core::Rect SourceRect() const;

private:
    std::shared_ptr<Texture> texture;
    core::Rect rect;
    core::Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = DefaultPixelsPerUnit;
};

}  // namespace engine::render
