/*
 * Measures a target in the mask's local space, hands the numbers to the mask material and then
 * animates the circle. Show stores the callback, extents and starting radius before it starts
 * ShrinkCo, which reads them on later frames and finishes through ShrinkEnd. Material writes are
 * skipped while there is no image or material, but the timing and the callback still run.
 */
#include "app/UIFrameWork/UIGuideMask.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/render/Vector4.h"
#include "engine/ugui/RectUtility.h"

namespace UIFrameWork {

engine::render::Material* UIGuideMask::MaskMaterial() {
    engine::ugui::Image* image = maskImg.Get();
    return image ? image->material() : nullptr;
}

void UIGuideMask::Show(engine::core::GameObject* target, std::function<void()> shrinkEnd) {
    auto* targetRect = target ? dynamic_cast<engine::core::RectTransform*>(&target->transform()) : nullptr;
    if (!targetRect) {
        engine::core::Log::Error("UIGuideMask: Show needs a target with a rect transform");
        return;
    }
    onShrinkEnd = std::move(shrinkEnd);
    engine::core::Vector3 corners[4];
    targetRect->GetWorldCorners(corners);
    const engine::core::Vector2 bottomLeft = WordToMaskPos(corners[0]);
    const engine::core::Vector2 topLeft = WordToMaskPos(corners[1]);
    const engine::core::Vector2 bottomRight = WordToMaskPos(corners[3]);
    // The shader gets half sizes measured from the centre: local corners 300 apart in x give an
    // extenX of 150.
    extenY = engine::core::Vector2::Distance(bottomLeft, topLeft) / 2;
    extenX = engine::core::Vector2::Distance(bottomLeft, bottomRight) / 2;
    SetFloat("_EXTENX", extenX);
    SetFloat("_EXTENY", extenY);

    const engine::core::Vector3 worldCenter{corners[0].x + (corners[3].x - corners[0].x) / 2,
                                            corners[0].y + (corners[1].y - corners[0].y) / 2, 0};
    const engine::core::Vector2 center = WordToMaskPos(worldCenter);
    if (engine::render::Material* material = MaskMaterial())
        material->SetVector("_Center", engine::render::Vector4(center.x, center.y, 0, 0));

    if (engine::core::RectTransform* own = RectTransform()) {
        engine::core::Vector3 maskCorners[4];
        own->GetWorldCorners(maskCorners);
        for (const engine::core::Vector3& corner : maskCorners)
            circleRadius = std::max(circleRadius, engine::core::Vector2::Distance(WordToMaskPos(corner), center));
    }
    SetFloat("_Silder", circleRadius);
    StartRoutine(ShrinkCo());
}

engine::core::Vector2 UIGuideMask::WordToMaskPos(engine::core::Vector3 worldPos) {
    engine::core::Vector2 local;
    // Depth is dropped, since only x and y make a screen point. The null argument means no camera
    // takes part in the mapping.
    if (const engine::core::RectTransform* own = RectTransform())
        engine::ugui::RectUtility::ScreenToLocal(*own, {worldPos.x, worldPos.y}, nullptr, local);
    return local;
}

engine::core::Routine UIGuideMask::ShrinkCo() {
    timer = 0;
    while (timer < shrinkSeconds) {
        co_await engine::core::EndOfFrame{};
        timer += engine::core::Time::deltaTime();
        // The last frame usually overshoots shrinkSeconds, so progress is clamped to end exactly
        // on radius. From 1000 down to 100, halfway gives 1000 + (100 - 1000) * 0.5 = 550. A
        // shrinkSeconds of zero skips the loop, and with it this division.
        const float progress = std::clamp(timer / shrinkSeconds, 0.0f, 1.0f);
        currentRadius = circleRadius + (radius - circleRadius) * progress;
        SetFloat("_Silder", currentRadius);
    }
    ShrinkEnd();
}

void UIGuideMask::ShrinkEnd() {
    if (onShrinkEnd) onShrinkEnd();
}

void UIGuideMask::SetFloat(const char* property, float value) {
    if (engine::render::Material* material = MaskMaterial()) material->SetFloat(property, value);
}

}  // namespace UIFrameWork
