#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ugui {

class CanvasGroup;
class Graphic;

// Tweens of the built-in UI, with the component as their target: they die silently with it, and
// Tweens::Kill(component) finds them. Default ease and clock as any tween.
class UiTweens {
public:
    static tween::Tween FadeTo(CanvasGroup& group, float alpha, float duration);
    // The colour's alpha alone.
    static tween::Tween FadeTo(Graphic& graphic, float alpha, float duration);
    static tween::Tween ColorTo(Graphic& graphic, core::Color color, float duration);
};

}  // namespace engine::ugui
