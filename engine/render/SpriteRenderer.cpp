/*
 * Works out the sprite's rectangle in local units from its pixel size, density and pivot, then
 * submits it in design space.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine::render {

SpriteRenderer::SpriteRenderer() = default;

SpriteRenderer::~SpriteRenderer() = default;

Quad SpriteRenderer::LocalQuad() const {
    const core::Vector2 size = spriteValue.Size() / spriteValue.PixelsPerUnit();
    const core::Vector2 pivot = spriteValue.Pivot();
    // A 200x100 sprite at 100 pixels per unit with pivot (0.5, 0) runs from x -1 to 1 and y 0 to
    // 1.
    const float left = -pivot.x * size.x, right = left + size.x;
    const float bottom = -pivot.y * size.y, top = bottom + size.y;
    return {{core::Vector2{left, top}, core::Vector2{right, top}, core::Vector2{right, bottom},
             core::Vector2{left, bottom}}};
}

void SpriteRenderer::OnDraw(Renderer& renderer, const Affine& placement) const {
    if (!spriteValue.GetTexture()) return;
    renderer.DrawSprite(spriteValue, LocalQuad().Transformed(LocalToDesign(placement)), tint * MaterialTint());
}

}  // namespace engine::render
