#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/PathType.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPath.h"

namespace engine::tween {

// Moves a position along a path that starts where the position is when the delay ends. The eased
// progress is the fraction of the path's length, so the speed is constant; the tween ends exactly on
// the last point. Incremental loops carry on by the path's span from start to end.
class PathTween final : public TweenCore {
public:
    PathTween(std::function<core::Vector3()> getter, std::function<void(core::Vector3)> setter,
              std::vector<core::Vector3> points, float duration, PathType type, int resolution);

private:
    void Begin() override;
    void Render(int loop, float progress) override;

    std::function<core::Vector3()> getter;
    std::function<void(core::Vector3)> setter;
    std::vector<core::Vector3> points;
    PathType type;
    int resolution;
    TweenPath path;
};

}  // namespace engine::tween
