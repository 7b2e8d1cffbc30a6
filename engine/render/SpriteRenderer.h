#pragma once

#include "engine/core/Math.h"
#include "engine/render/ObjectRenderer.h"
#include "engine/render/Sprite.h"

namespace engine::render {

// Draws a sprite at its object: Size() / PixelsPerUnit() local units across, placed by the sprite's
// pivot on the object's origin, tinted by `color` and the material's "_Color".
class SpriteRenderer : public ObjectRenderer {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    // A sprite without a texture draws nothing.
    const Sprite& sprite() const { return spriteValue; }
    void SetSprite(Sprite value) { spriteValue = std::move(value); }
    core::Color color() const { return tint; }
    void SetColor(core::Color value) { tint = value; }

    // The sprite's corners in the object's local space, clockwise from the top left.
    Quad LocalQuad() const;

protected:
    void OnDraw(Renderer& renderer, const Affine& placement) const override;

private:
    Sprite spriteValue;
    core::Color tint = core::Color::White();
};

}  // namespace engine::render
