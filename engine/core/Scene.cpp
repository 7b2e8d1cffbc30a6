#include "engine/core/Scene.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::core {

Scene::Scene(CreateKey, std::string name) : sceneName(std::move(name)) {}

Scene::~Scene() { roots.clear(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> objects;
    objects.reserve(roots.size());
    for (const auto& root : roots) objects.push_back(root.get());
    return objects;
}

void Scene::DestroyAllObjects() {
    // OnDestroy may make new roots here; they go the same way, a bounded number of times.
    for (int pass = 0; pass < 8 && !roots.empty(); ++pass) {
        std::vector<Ref<GameObject>> present;
        for (const auto& root : roots) present.emplace_back(*root);
        for (const Ref<GameObject>& root : present)
            if (GameObject* live = root.Get()) live->DestroyNow();
    }
    roots.clear();
}

}  // namespace engine::core
