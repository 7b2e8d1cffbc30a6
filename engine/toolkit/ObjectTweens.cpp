/*
 * Turns a change of one object property over time into a tween. Each public method gives Drive a
 * getter for the starting value, a setter that applies a step, and an end value; Drive wraps both
 * so that they reach the object through a handle, and makes the object the tween's target. The
 * value type follows from the end argument, so a getter has to return that same type.
 */
#include "engine/toolkit/ObjectTweens.h"

#include <memory>

#include "engine/core/Ref.h"
#include "engine/toolkit/Element.h"
#include "engine/toolkit/Path.h"

namespace engine::toolkit {

namespace {

// The tween holds the object by handle: a getter or setter never reaches a disposed object.
template <class T, class Get, class Set>
tween::Tween Drive(Element& object, T end, float duration, Get get, Set set) {
    const core::Ref<Element> handle(&object);
    return tween::MakeTween<T>([handle, get] { return get(*handle); },
                               [handle, set](T value) {
                                   if (Element* target = handle.Get()) set(*target, value);
                               },
                               end, duration)
        .SetTarget(object);
}

}  // namespace

tween::Tween ObjectTweens::MoveTo(Element& object, core::Vector2 end, float duration) {
    return Drive(
        object, end, duration, [](Element& e) { return e.position(); },
        [](Element& e, core::Vector2 v) { e.SetPosition(v); });
}

tween::Tween ObjectTweens::MoveTo(Element& object, const Path& path, float duration) {
    // The setter runs after this call has returned, when the caller's path may be gone, so the
    // tween keeps its own copy, shared by copies of the lambda.
    const auto along = std::make_shared<const Path>(path);
    return Drive(
        object, 1.0f, duration, [](Element&) { return 0.0f; },
        [along](Element& e, float t) { e.SetPosition(along->PointAt(t)); });
}

tween::Tween ObjectTweens::ScaleTo(Element& object, core::Vector2 end, float duration) {
    return Drive(
        object, end, duration, [](Element& e) { return e.scale(); },
        [](Element& e, core::Vector2 v) { e.SetScale(v); });
}

tween::Tween ObjectTweens::ResizeTo(Element& object, core::Vector2 end, float duration) {
    return Drive(
        object, end, duration, [](Element& e) { return e.size(); }, [](Element& e, core::Vector2 v) { e.SetSize(v); });
}

tween::Tween ObjectTweens::FadeTo(Element& object, float alpha, float duration) {
    return Drive(
        object, alpha, duration, [](Element& e) { return e.alpha(); }, [](Element& e, float v) { e.SetAlpha(v); });
}

// The angle is interpolated as a plain number: from 350 to 10 degrees the object turns back
// through 340 degrees, not on through 20.
tween::Tween ObjectTweens::RotateTo(Element& object, float degrees, float duration) {
    return Drive(
        object, degrees, duration, [](Element& e) { return e.rotation(); },
        [](Element& e, float v) { e.SetRotation(v); });
}

tween::Tween ObjectTweens::ValueTo(Element& object, float start, float end, float duration,
                                   std::function<void(float)> onValue) {
    return Drive(
        object, end, duration, [start](Element&) { return start; },
        [onValue = std::move(onValue)](Element&, float v) {
            // Calling an empty std::function throws, so without a callback the steps do nothing.
            if (onValue) onValue(v);
        });
}

}  // namespace engine::toolkit
