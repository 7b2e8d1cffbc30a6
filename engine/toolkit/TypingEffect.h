#pragma once

#include <memory>

#include "engine/tween/Tween.h"

namespace engine::toolkit {

class TextField;

// Types a text field's text out, one character per interval, on the frame loop's tweens. The field
// keeps its size for the whole text from the start. The effect goes on if this object goes first, and
// ends silently with the field.
class TypingEffect {
public:
    explicit TypingEffect(TextField& field);

    // Hides every character.
    void Start();
    // Shows one more character every `interval` seconds until all show.
    void PrintAll(float interval);
    // Shows the whole text at once.
    void Cancel();
    bool isTyping() const { return typing.IsActive(); }

private:
    struct Shown;

    std::shared_ptr<Shown> shown;
    tween::Tween typing;
};

}  // namespace engine::toolkit
