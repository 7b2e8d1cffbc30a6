#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine::core {

class GameObject;

// A loaded scene: it owns its root objects, in order (the order is the draw order of the roots).
// Made by Scenes from a registered builder.
class Scene final : public Object {
    struct CreateKey {
    private:
        CreateKey() = default;
        friend class Application;
        friend class Scenes;
    };

public:
    Scene(CreateKey, std::string name);
    ~Scene() override;

    const std::string& name() const { return sceneName; }
    bool isLoaded() const { return loaded; }
    int rootCount() const { return static_cast<int>(roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Application;
    friend class GameObject;
    friend class Scenes;

    // Destroys every root object at once, with OnDisable and OnDestroy.
    void DestroyAllObjects();

    std::string sceneName;
    bool loaded = true;
    // Set while the builder runs: objects wake only once the whole scene exists.
    bool building = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace engine::core
