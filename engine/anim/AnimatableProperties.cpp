/*
 * Keeps the table from property names to the setters that animation curves drive. Register and
 * Find both reach it through Registry(), which puts in the built-in properties on first use.
 * Animator looks a name up when it enters a state and then calls the setter each frame.
 */
#include "engine/anim/AnimatableProperties.h"

#include <utility>

#include "engine/core/NamedRegistry.h"
#include "engine/core/Transform.h"

namespace engine::anim {

namespace {

using Properties = core::NamedRegistry<AnimatableProperties::Property, struct AnimatablePropertiesTag>;

// Wraps a change to a Transform as a property. It reports success every time, because the object
// hands out its transform by reference and so cannot lack one.
template <class Change>
AnimatableProperties::Property TransformProperty(Change change) {
    return {[change](core::GameObject& object, float value) {
                change(object.transform(), value);
                return true;
            },
            false};
}

// Setters for one axis read the whole vector and write it back, so curves on x and y can run side
// by side without undoing each other.
void RegisterBuiltIns(Properties& registry) {
    using core::Transform;
    using core::Vector3;
    registry.Register("localPosition.x", TransformProperty([](Transform& t, float v) {
                          Vector3 p = t.localPosition();
                          t.SetLocalPosition({v, p.y, p.z});
                      }));
    registry.Register("localPosition.y", TransformProperty([](Transform& t, float v) {
                          Vector3 p = t.localPosition();
                          t.SetLocalPosition({p.x, v, p.z});
                      }));
    // Leaves z as it is: a value of 2 on a scale of (1, 1, 1) gives (2, 2, 1).
    registry.Register("localScale", TransformProperty([](Transform& t, float v) {
                          t.SetLocalScale({v, v, t.localScale().z});
                      }));
    registry.Register("localScale.x", TransformProperty([](Transform& t, float v) {
                          Vector3 s = t.localScale();
                          t.SetLocalScale({v, s.y, s.z});
                      }));
    registry.Register("localScale.y", TransformProperty([](Transform& t, float v) {
                          Vector3 s = t.localScale();
                          t.SetLocalScale({s.x, v, s.z});
                      }));
    registry.Register("localEulerAngles.z", TransformProperty([](Transform& t, float v) {
                          Vector3 e = t.localEulerAngles();
                          t.SetLocalEulerAngles({e.x, e.y, v});
                      }));
    // Exactly 0.5 switches the object off.
    registry.Register("active", {[](core::GameObject& object, float value) {
                                     object.SetActive(value > 0.5f);
                                     return true;
                                 },
                                 true});
}

// The static's initializer runs once, before any caller gets the registry, so the built-ins take
// their names first. It must use Properties::Global() directly, as calling Registry() from inside
// would re-enter the initialization.
Properties& Registry() {
    static const bool builtIns = [] {
        RegisterBuiltIns(Properties::Global());
        return true;
    }();
    static_cast<void>(builtIns);
    return Properties::Global();
}

}  // namespace

bool AnimatableProperties::Register(std::string name, Property property) {
    return Registry().Register(std::move(name), std::move(property));
}

const AnimatableProperties::Property* AnimatableProperties::Find(std::string_view name) {
    return Registry().Find(name);
}

}  // namespace engine::anim
