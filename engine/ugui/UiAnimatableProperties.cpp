/*
 * Supplies setters that each write one float into a CanvasGroup or Graphic of the animated object.
 * Register runs RegisterAll once, and Channel builds the four colour setters. A setter looks its
 * component up on each call and returns false when the object has none.
 */
#include "engine/ugui/UiAnimatableProperties.h"

#include "engine/anim/AnimatableProperties.h"
#include "engine/core/GameObject.h"
#include "engine/ugui/CanvasGroup.h"
#include "engine/ugui/Graphic.h"

namespace engine::ugui {

namespace {

// The member pointer lets one body serve all four channels. The whole colour is read and written
// back so the others survive: 0.5 for `a` on (1, 0, 0, 1) gives (1, 0, 0, 0.5).
anim::AnimatableProperties::Property Channel(float core::Color::*channel) {
    return {[channel](core::GameObject& object, float value) {
                Graphic* graphic = object.GetComponent<Graphic>();
                if (!graphic) return false;
                core::Color color = graphic->color();
                color.*channel = value;
                graphic->SetColor(color);
                return true;
            },
            false};
}

void RegisterAll() {
    anim::AnimatableProperties::Register("canvasGroup.alpha", {[](core::GameObject& object, float value) {
                                                                   CanvasGroup* group =
                                                                       object.GetComponent<CanvasGroup>();
                                                                   if (group) group->SetAlpha(value);
                                                                   return group != nullptr;
                                                               },
                                                               false});
    anim::AnimatableProperties::Register("color.r", Channel(&core::Color::r));
    anim::AnimatableProperties::Register("color.g", Channel(&core::Color::g));
    anim::AnimatableProperties::Register("color.b", Channel(&core::Color::b));
    anim::AnimatableProperties::Register("color.a", Channel(&core::Color::a));
}

}  // namespace

void UiAnimatableProperties::Register() {
    // A local static is initialised on the first call only, even with several threads.
    static const bool registered = [] {
        RegisterAll();
        return true;
    }();
    static_cast<void>(registered);
}

}  // namespace engine::ugui
