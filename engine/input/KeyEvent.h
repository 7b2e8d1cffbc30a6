#pragma once

#include <string>

#include "engine/input/KeyCode.h"

namespace engine::input {

enum class KeyPhase { Down, Up, Text };

// A key press or release, or typed text, in the current frame, in the order it happened.
struct KeyEvent {
    KeyPhase phase = KeyPhase::Down;
    KeyCode key = KeyCode::None;  // None for text
    std::string text;             // for text: UTF-8 as typed
    bool repeat = false;          // a system repeat of a held key
    bool operator==(const KeyEvent&) const = default;
};

}  // namespace engine::input
