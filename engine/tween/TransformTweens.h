#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/PathType.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// Tweens of a transform's placement, with the transform as their target: they die silently with
// it, and Kill(transform) finds them. Rotations turn about z and travel the whole way given, never
// the shorter way round. Rect transforms move through their local position like any other.
class TransformTweens {
public:
    // World position.
    static Tween MoveTo(core::Transform& transform, core::Vector3 end, float duration);
    static Tween LocalMoveTo(core::Transform& transform, core::Vector3 end, float duration);
    static Tween LocalMoveXTo(core::Transform& transform, float x, float duration);
    static Tween ScaleTo(core::Transform& transform, core::Vector3 end, float duration);
    static Tween ScaleTo(core::Transform& transform, float uniform, float duration);
    static Tween ScaleXTo(core::Transform& transform, float x, float duration);
    // To the angle about z in degrees, from the angle as it is (375 from 0 turns more than once).
    static Tween LocalRotateTo(core::Transform& transform, float degrees, float duration);
    // By degrees about z, added to the angle as it is when the tween begins.
    static Tween LocalRotateBy(core::Transform& transform, float degrees, float duration);
    // Along points from the local position as it is when the tween begins, at constant speed,
    // ending exactly on the last point (see TweenPath).
    static Tween LocalPathTo(core::Transform& transform, std::vector<core::Vector3> points, float duration,
                             PathType type = PathType::Linear, int resolution = 10);
    // Shakes the local position and comes back exactly to it (see ShakeTween).
    static Tween ShakePosition(core::Transform& transform, float duration, float strength = 1, int vibrations = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);

    // Kills every tween of the transform, sequences holding one included.
    static int Kill(core::Transform& transform, bool complete = false);
};

}  // namespace engine::tween
