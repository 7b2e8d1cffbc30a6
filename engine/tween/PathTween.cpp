/*
 * Moves a position along a path: Begin reads the current position and builds the path from it,
 * then each Render turns eased progress into a point for the setter.
 */
#include "engine/tween/PathTween.h"

#include <utility>

namespace engine::tween {

PathTween::PathTween(std::function<core::Vector3()> getter_, std::function<void(core::Vector3)> setter_,
                     std::vector<core::Vector3> points_, float duration_, PathType type_, int resolution_)
    : TweenCore(duration_, defaultEase),
      getter(std::move(getter_)),
      setter(std::move(setter_)),
      points(std::move(points_)),
      type(type_),
      resolution(resolution_) {}

void PathTween::Begin() { path = TweenPath(getter(), points, type, resolution); }

void PathTween::Render(int loop, float progress) {
    const core::Vector3 point = path.PointAt(EaseValue(ease, Directed(loop, progress)));
    const int offset = LoopOffset(loop);
    // With a span of (3, 0, 0), an offset of 2 adds (6, 0, 0).
    setter(offset == 0 ? point : point + (path.End() - path.Start()) * static_cast<float>(offset));
}

}  // namespace engine::tween
