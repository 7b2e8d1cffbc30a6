#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine::core {

class GameObject;
class Transform;

// Object templates: builders registered under a resource path ("Prefabs/Coin"; '\' and '/' are
// the same). Instantiate makes a root object named after the last part of the path and lets the
// builder fill it; nothing in it wakes until the builder has returned.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    // Registering a path again replaces its builder.
    static void Register(std::string path, Builder builder);
    static bool IsRegistered(std::string_view path);

    // The new object under parent (null: a root of the active scene). Null, with an error, for
    // an unknown path or a builder that throws (its partial object is destroyed).
    static Ref<GameObject> Instantiate(std::string_view path, Transform* parent = nullptr);

private:
    static std::string Normalize(std::string_view path);
};

}  // namespace engine::core
