#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::toolkit {

class Element;
class Path;

// Tweens of toolkit objects with the object as their target: they die silently once it is disposed,
// and tween::Tweens::Kill(object) finds them. The handle sets delay, ease (out-quad unless told),
// loops (-1 without end), OnUpdate and OnComplete like any tween. They run from the frame after.
class ObjectTweens {
public:
    static tween::Tween MoveTo(Element& object, core::Vector2 end, float duration);
    // Along the path at one speed, from its first point to its last.
    static tween::Tween MoveTo(Element& object, const Path& path, float duration);
    static tween::Tween ScaleTo(Element& object, core::Vector2 end, float duration);
    static tween::Tween ResizeTo(Element& object, core::Vector2 end, float duration);
    static tween::Tween FadeTo(Element& object, float alpha, float duration);
    // The whole way from the angle as it is, in degrees.
    static tween::Tween RotateTo(Element& object, float degrees, float duration);
    // A number from start to end, handed to onValue at every step.
    static tween::Tween ValueTo(Element& object, float start, float end, float duration,
                                std::function<void(float)> onValue);
};

}  // namespace engine::toolkit
