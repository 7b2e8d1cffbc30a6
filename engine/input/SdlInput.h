#pragma once

#include <optional>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

namespace engine::input {

// Turns SDL's events into the engine's. It takes them as SDL delivers them from a window whose renderer
// has a logical size: SDL has already mapped mouse coordinates into the logical (design) space and
// finger coordinates to 0..1 across the logical viewport, bars excluded. The mouse events SDL makes up
// from touches are dropped, and so are the touches it makes up from the mouse, so a tap counts once.
class SdlInput {
public:
    // None for events the engine does not take (other buttons, unknown keys, window moves, ...).
    static std::optional<InputEvent> Translate(const SDL_Event& event, core::Vector2 designSize);
    static KeyCode MapKey(SDL_Keycode key);
};

}  // namespace engine::input
