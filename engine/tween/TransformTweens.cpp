/*
 * Each factory pairs a getter and a setter on a transform, starts a tween over them and passes the
 * handle through Targeted before returning it. Whole-vector moves and scales write the value
 * directly, while single-axis ones read the vector back and replace one component. Paths and
 * shakes build their own TweenCore kinds and enter through Tween::Run, where the others use
 * MakeTween.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

namespace {

using core::Ref;
using core::Transform;
using core::Vector3;

// The accessors hold a Ref: a transform destroyed in the middle of a frame stops the tween with a
// logged error instead of a crash; between frames its target check ends it silently first.
std::function<Vector3()> LocalPosition(Transform& transform) {
    // Nothing is read here: the lambda runs later, when the tween asks for its start value, so
    // moves made during the delay are taken into account.
    return [ref = Ref<Transform>(transform)] { return ref->localPosition(); };
}

std::function<void(Vector3)> SetLocalPosition(Transform& transform) {
    return [ref = Ref<Transform>(transform)](Vector3 value) { ref->SetLocalPosition(value); };
}

// If no Application is running the handle is empty, SetTarget does nothing and the caller gets the
// empty handle back. The result is copied out of the by-value parameter, so no reference to it
// escapes.
Tween Targeted(Tween tween, Transform& transform) { return tween.SetTarget(transform); }

}  // namespace

Tween TransformTweens::MoveTo(Transform& transform, Vector3 end, float duration) {
    // Both lambdas copy this Ref, so they stay usable after the function returns; capturing the
    // transform parameter by reference would tie them to the caller's object.
    Ref<Transform> ref(transform);
    return Targeted(MakeTween<Vector3>([ref] { return ref->position(); },
                                       [ref](Vector3 value) { ref->SetPosition(value); }, end, duration),
                    transform);
}

Tween TransformTweens::LocalMoveTo(Transform& transform, Vector3 end, float duration) {
    return Targeted(MakeTween<Vector3>(LocalPosition(transform), SetLocalPosition(transform), end, duration),
                    transform);
}

Tween TransformTweens::LocalMoveXTo(Transform& transform, float x, float duration) {
    Ref<Transform> ref(transform);
    return Targeted(MakeTween<float>([ref] { return ref->localPosition().x; },
                                     [ref](float value) {
                                         // The position is read afresh on every step, so y and z
                                         // keep what other code or another tween gave them
                                         // meanwhile. Caching it at the start would undo those
                                         // changes.
                                         Vector3 position = ref->localPosition();
                                         position.x = value;
                                         ref->SetLocalPosition(position);
                                     },
                                     x, duration),
                    transform);
}

Tween TransformTweens::ScaleTo(Transform& transform, Vector3 end, float duration) {
    Ref<Transform> ref(transform);
    return Targeted(MakeTween<Vector3>([ref] { return ref->localScale(); },
                                       [ref](Vector3 value) { ref->SetLocalScale(value); }, end, duration),
                    transform);
}

Tween TransformTweens::ScaleTo(Transform& transform, float uniform, float duration) {
    return ScaleTo(transform, Vector3(uniform, uniform, uniform), duration);
}

Tween TransformTweens::ScaleXTo(Transform& transform, float x, float duration) {
    Ref<Transform> ref(transform);
    return Targeted(MakeTween<float>([ref] { return ref->localScale().x; },
                                     [ref](float value) {
                                         // As with the x move, the current y and z scale are kept,
                                         // so this can run beside something that changes the other
                                         // axes.
                                         Vector3 scale = ref->localScale();
                                         scale.x = value;
                                         ref->SetLocalScale(scale);
                                     },
                                     x, duration),
                    transform);
}

Tween TransformTweens::LocalRotateTo(Transform& transform, float degrees, float duration) {
    Ref<Transform> ref(transform);
    return Targeted(MakeTween<float>([ref] { return ref->localEulerAngles().z; },
                                     [ref](float value) {
                                         // Only z is replaced; x and y are written back as the
                                         // transform reports them now. The tween works on a plain
                                         // number, so going from 0 to 375 passes 360 without
                                         // wrapping.
                                         Vector3 angles = ref->localEulerAngles();
                                         angles.z = value;
                                         ref->SetLocalEulerAngles(angles);
                                     },
                                     degrees, duration),
                    transform);
}

Tween TransformTweens::LocalRotateBy(Transform& transform, float degrees, float duration) {
    // The tween is already with the manager when SetRelative is called, which works because the
    // start is read in a later frame. From 30 degrees, a call with 90 ends at 120.
    return LocalRotateTo(transform, degrees, duration).SetRelative();
}

Tween TransformTweens::LocalPathTo(Transform& transform, std::vector<Vector3> points, float duration, PathType type,
                                   int resolution) {
    // The points are moved into the tween, which outlives this call, so the caller's temporary
    // vector need not last.
    return Targeted(Tween::Run(std::make_unique<PathTween>(LocalPosition(transform), SetLocalPosition(transform),
                                                           std::move(points), duration, type, resolution)),
                    transform);
}

Tween TransformTweens::ShakePosition(Transform& transform, float duration, float strength, int vibrations,
                                     float randomness, bool snapping, bool fadeOut) {
    return Targeted(
        Tween::Run(std::make_unique<ShakeTween>(LocalPosition(transform), SetLocalPosition(transform), duration,
                                                strength, vibrations, randomness, snapping, fadeOut)),
        transform);
}

// Finds tweens by their target, so a factory above that skipped Targeted would make tweens this
// call misses.
int TransformTweens::Kill(Transform& transform, bool complete) { return Tweens::Kill(transform, complete); }

}  // namespace engine::tween
