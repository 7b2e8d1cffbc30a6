#pragma once

namespace engine::core {

// The places in a frame where later layers hook their systems (see Application).
enum class FrameStage {
    Input,      // first: pointer, key and host events
    Tweens,     // after the delayed calls
    Animators,  // after the tweens
    Draw,       // after LateUpdate
};

}  // namespace engine::core
