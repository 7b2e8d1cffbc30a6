#pragma once

namespace engine::tween {

// How a looping tween begins its next loop.
enum class LoopType {
    Restart,      // from the start values again
    Yoyo,         // back and forth: every second loop runs from the end to the start
    Incremental,  // on from where the last loop ended, the same change again
};

}  // namespace engine::tween
