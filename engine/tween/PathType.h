#pragma once

namespace engine::tween {

// How the points of a path are joined.
enum class PathType {
    Linear,       // straight segments from point to point
    CubicBezier,  // the points in threes: first control, second control, end of the segment
};

}  // namespace engine::tween
