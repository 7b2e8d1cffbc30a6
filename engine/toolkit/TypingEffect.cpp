/*
 * Types text by tweening a character count up to the text's length and giving its whole part to
 * the field as the visible limit, where -1 lifts the limit. The field reference and the count live
 * in a state shared with the tween's callbacks, so a running tween does not need the effect object
 * itself.
 */
#include "engine/toolkit/TypingEffect.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/toolkit/TextField.h"
#include "engine/core/Utf8.h"

namespace engine::toolkit {

struct TypingEffect::Shown {
    core::Ref<TextField> field;
    float characters = 0;
};

TypingEffect::TypingEffect(TextField& field) : shown(std::make_shared<Shown>()) { shown->field = &field; }

void TypingEffect::Start() {
    typing.Kill(false);
    // The count has to go back too, because the next PrintAll tweens on from it.
    shown->characters = 0;
    if (TextField* field = shown->field.Get()) field->SetMaxVisibleCharacters(0);
}

void TypingEffect::PrintAll(float interval) {
    TextField* field = shown->field.Get();
    if (!field) return;
    typing.Kill(false);
    const auto count = static_cast<float>(core::Utf8::Count(field->text()));
    // The negated comparison also catches a NaN interval.
    if (!(interval > 0) || count == 0) {
        Cancel();
        return;
    }
    const std::shared_ptr<Shown> state = shown;
    typing =
        tween::MakeTween<float>([state] { return state->characters; },
                                [state](float value) {
                                    // The small addition below keeps a value that rounding left
                                    // just short, such as 2.9995, from showing 2 characters
                                    // instead of 3.
                                    state->characters = value;
                                    // A character shows once its whole interval has passed.
                                    if (TextField* target = state->field.Get())
                                        target->SetMaxVisibleCharacters(static_cast<int>(std::floor(value + 1e-3f)));
                                },
                                count, count * interval)
            .SetEase(tween::Ease::Linear)
            .SetTarget(*field)
            .OnComplete([state] {
                if (TextField* target = state->field.Get()) target->SetMaxVisibleCharacters(-1);
            });
}

void TypingEffect::Cancel() {
    typing.Kill(false);
    if (TextField* field = shown->field.Get()) field->SetMaxVisibleCharacters(-1);
}

}  // namespace engine::toolkit
