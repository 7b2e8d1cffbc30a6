/*
 * Builds each tween from a getter, a setter and an end value. Both lambdas hold a Ref instead of a
 * pointer, so a call after the component is gone reads a fallback or writes nothing. SetTarget
 * then ties the tween to the component.
 */
#include "engine/ugui/UiTweens.h"

#include "engine/core/Ref.h"
#include "engine/ugui/CanvasGroup.h"
#include "engine/ugui/Graphic.h"

namespace engine::ugui {

tween::Tween UiTweens::FadeTo(CanvasGroup& group, float alpha, float duration) {
    core::Ref<CanvasGroup> target(group);
    return tween::MakeTween<float>([target] { return target ? target->alpha() : 0.0f; },
                                   [target](float value) {
                                       if (CanvasGroup* alive = target.Get()) alive->SetAlpha(value);
                                   },
                                   alpha, duration)
        .SetTarget(group);
}

tween::Tween UiTweens::FadeTo(Graphic& graphic, float alpha, float duration) {
    core::Ref<Graphic> target(graphic);
    return tween::MakeTween<float>([target] { return target ? target->color().a : 0.0f; },
                                   [target](float value) {
                                       if (Graphic* alive = target.Get()) {
                                           // The colour is read afresh at each step, so red, green
                                           // and blue set by other code during the fade are kept.
                                           core::Color color = alive->color();
                                           color.a = value;
                                           alive->SetColor(color);
                                       }
                                   },
                                   alpha, duration)
        .SetTarget(graphic);
}

// Writes all four channels, alpha included. Run beside a FadeTo on the same graphic, both write
// alpha and the later write of a frame wins.
tween::Tween UiTweens::ColorTo(Graphic& graphic, core::Color color, float duration) {
    core::Ref<Graphic> target(graphic);
    return tween::MakeTween<core::Color>([target] { return target ? target->color() : core::Color::Clear(); },
                                         [target](core::Color value) {
                                             if (Graphic* alive = target.Get()) alive->SetColor(value);
                                         },
                                         color, duration)
        .SetTarget(graphic);
}

}  // namespace engine::ugui
