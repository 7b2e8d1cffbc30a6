#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace engine::input {

// A pointer's press, move or release in the current frame, in the order it happened.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;     // 0, 1, ... by press; -1 for a mouse moving with no button down
    core::Vector2 position;  // design space, origin top left, y down
    bool pressed = false;  // the pointer is down after this event
    constexpr bool operator==(const PointerEvent&) const = default;
};

}  // namespace engine::input
