/*
 * Draws a rect from the first source it finds: sprite, material texture or flat colour. Each path
 * passes through Cut, which trims the rect and the source pixels by the same share, so a partly
 * filled image is cropped and not squeezed. Only the Filled type is trimmed.
 */
#include "engine/ugui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::ugui {

Image::Image() = default;

Image::~Image() = default;

// NaN is caught first because clamp's comparisons are all false for it and would let it through.
void Image::SetFillAmount(float value) { amount = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (!HasSprite()) return;
    core::RectTransform& rect = rectTransform();
    rect.SetSizeWithCurrentAnchors(core::RectTransform::Axis::Horizontal, spriteValue.Size().x);
    rect.SetSizeWithCurrentAnchors(core::RectTransform::Axis::Vertical, spriteValue.Size().y);
}

// Changes both rectangles in place and leaves them whole for a Simple image.
void Image::Cut(core::Rect& local, core::Rect& source) const {
    if (typeValue != Type::Filled) return;
    const bool fromStart = origin == FillOrigin::LeftOrBottom;
    if (method == FillMethod::Horizontal) {
        const float keptLocal = local.width * amount, keptSource = source.width * amount;
        if (!fromStart) {
            // The start moves before the width shrinks, since xMax depends on the width.
            local.x = local.xMax() - keptLocal;
            source.x = source.xMax() - keptSource;
        }
        local.width = keptLocal;
        source.width = keptSource;
    } else {
        // The source rectangle counts rows from the top, the local one from the bottom.
        const float keptLocal = local.height * amount, keptSource = source.height * amount;
        // Filling from the bottom keeps the local start but skips the source's upper rows: 100
        // rows at amount 0.25 start at row 75 and keep 25. From the top it is the local rect that
        // moves.
        if (fromStart)
            source.y = source.yMax() - keptSource;
        else
            local.y = local.yMax() - keptLocal;
        local.height = keptLocal;
        source.height = keptSource;
    }
}

void Image::OnDraw(render::Renderer& renderer, const render::Affine& localToDesign, float groupAlpha) const {
    // An amount of 0 would leave a quad without area, so nothing is sent to the renderer.
    if (typeValue == Type::Filled && amount <= 0) return;
    const core::Color drawn = DrawColor(groupAlpha);
    core::Rect local = rectTransform().rect();
    if (HasSprite()) {
        core::Rect source = spriteValue.SourceRect();
        Cut(local, source);
        renderer.DrawSprite(*spriteValue.GetTexture(), source, LocalQuad(local, localToDesign), drawn);
        return;
    }
    const render::Material* current = CurrentMaterial();
    if (auto texture = current ? current->mainTexture() : nullptr) {
        core::Rect source{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        Cut(local, source);
        renderer.DrawSprite(*texture, source, LocalQuad(local, localToDesign), drawn);
        return;
    }
    // A flat fill has no source pixels; the empty rectangle only satisfies Cut's signature.
    core::Rect unused;
    Cut(local, unused);
    renderer.FillRect(LocalQuad(local, localToDesign), drawn);
}

}  // namespace engine::ugui
