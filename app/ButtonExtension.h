#pragma once

#include <functional>

namespace engine::ugui {
class Button;
}

// Wiring of built-in UI buttons under the toolkit's screens: a click is ignored while the pointer is
// over a toolkit object, so a tap on a home screen opened over the board does not also press the
// window button beneath it.
class ButtonExtension {
public:
    // Added behind every handler wired afterwards; nothing sets it by default.
    static inline std::function<void()> onClickSoundAction;

    // The handler is combined with onClickSoundAction now: a sound action set later does not reach
    // this listener. An absent handler makes a listener that does nothing.
    static void AddListener(engine::ugui::Button* btn, std::function<void()> onClick);
};
