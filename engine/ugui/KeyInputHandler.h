#pragma once

#include "engine/input/KeyEvent.h"

namespace engine::ugui {

// Implemented by a component to hear the keys and typed text while its object is the event system's
// selected one (an input field being edited).
class KeyInputHandler {
public:
    virtual ~KeyInputHandler() = default;
    virtual void OnKeyInput(const input::KeyEvent& key) = 0;
};

}  // namespace engine::ugui
