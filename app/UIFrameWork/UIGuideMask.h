#pragma once

#include <functional>

#include "app/OptimizedBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/ugui/Image.h"

namespace UIFrameWork {

// A spotlight over a darkening image: Show cuts a rectangle the size of the target out of the mask's
// material and shrinks a circle from the farthest mask corner onto it over shrinkSeconds of game time,
// then reports the end. The material's shader reads "_EXTENX", "_EXTENY", "_Center" and "_Silder".
class UIGuideMask : public OptimizedBehaviour {
public:
    // Set by the scene: the darkening image, and the circle radius at the end, in the mask's units.
    engine::core::Ref<engine::ugui::Image> maskImg;
    float radius = 0;

    float circleRadius = 0;
    float extenX = 0;
    float extenY = 0;
    std::function<void()> onShrinkEnd;
    float currentRadius = 0;
    float timer = 0;
    float shrinkSeconds = 1;

    // The image's own material; null without an image or a material.
    engine::render::Material* MaskMaterial();

    // The target needs a rect transform; without one only an error is logged.
    void Show(engine::core::GameObject* target, std::function<void()> onShrinkEnd);
    // A world point taken as a screen point, in the mask's local space; (0, 0) when it cannot be mapped.
    engine::core::Vector2 WordToMaskPos(engine::core::Vector3 worldPos);
    engine::core::Routine ShrinkCo();
    void ShrinkEnd();

private:
    void SetFloat(const char* property, float value);
};

}  // namespace UIFrameWork
