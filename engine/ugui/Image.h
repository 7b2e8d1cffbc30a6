#pragma once

#include "engine/render/Sprite.h"
#include "engine/ugui/Graphic.h"

namespace engine::ugui {

// A sprite stretched over the rect, tinted by the colour. Without a sprite it draws the material's
// main texture, or else a plain rectangle of its colour. Filled, it shows only fillAmount of the rect
// (and of the sprite) from the fill origin, horizontally or vertically.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Horizontal fills grow from the left or the right, vertical ones from the bottom or the top.
    enum class FillOrigin { LeftOrBottom, RightOrTop };

    Image();
    ~Image() override;

    const render::Sprite& sprite() const { return spriteValue; }
    void SetSprite(render::Sprite value) { spriteValue = std::move(value); }
    bool HasSprite() const { return spriteValue.GetTexture() != nullptr; }

    Type type() const { return typeValue; }
    void SetType(Type value) { typeValue = value; }
    FillMethod fillMethod() const { return method; }
    void SetFillMethod(FillMethod value) { method = value; }
    FillOrigin fillOrigin() const { return origin; }
    void SetFillOrigin(FillOrigin value) { origin = value; }
    float fillAmount() const { return amount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);

    // Sizes the rect to the sprite's pixel size; nothing without a sprite.
    void SetNativeSize();

protected:
    void OnDraw(render::Renderer& renderer, const render::Affine& localToDesign, float groupAlpha) const override;

private:
    // The shown part of the rect and of the source pixels (origin top left).
    void Cut(core::Rect& local, core::Rect& source) const;

    render::Sprite spriteValue;
    Type typeValue = Type::Simple;
    FillMethod method = FillMethod::Horizontal;
    FillOrigin origin = FillOrigin::LeftOrBottom;
    float amount = 1;
};

}  // namespace engine::ugui
