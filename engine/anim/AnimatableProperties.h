#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine::anim {

// What clip curves can drive, by name. Built in: "localPosition.x", "localPosition.y",
// "localScale" (x and y together), "localScale.x", "localScale.y", "localEulerAngles.z" and
// "active" (on above 0.5, always stepped). Other layers add their own (a canvas group's alpha, a
// graphic's colour) without this layer knowing them.
class AnimatableProperties {
public:
    struct Property {
        // Sets the value on the object; false when the object lacks what the property drives.
        std::function<bool(core::GameObject&, float)> apply;
        // Holds each key's value until the next key, whatever the curve's interpolation.
        bool stepped = false;
    };

    // A name already taken keeps its first property (logged).
    static bool Register(std::string name, Property property);
    // Null when nothing is registered under the name.
    static const Property* Find(std::string_view name);
};

}  // namespace engine::anim
