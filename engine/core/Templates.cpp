/*
 * Builds game objects from builders kept by path. Registration and lookup both pass the path
 * through Normalize, so either slash finds the same entry. Instantiate creates the root, holds it
 * in the building state while the builder fills it, then releases it.
 */
#include "engine/core/Templates.h"

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::core {

namespace {

std::map<std::string, Templates::Builder, std::less<>>& Builders() {
    static std::map<std::string, Templates::Builder, std::less<>> builders;
    return builders;
}

}  // namespace

std::string Templates::Normalize(std::string_view path) {
    std::string normal(path);
    std::replace(normal.begin(), normal.end(), '\\', '/');
    return normal;
}

void Templates::Register(std::string path, Builder builder) {
    if (!builder) {
        Log::Error("Template '" + path + "' not registered: the builder is empty");
        return;
    }
    Builders()[Normalize(path)] = std::move(builder);
}

bool Templates::IsRegistered(std::string_view path) { return Builders().find(Normalize(path)) != Builders().end(); }

Ref<GameObject> Templates::Instantiate(std::string_view path, Transform* parent) {
    std::string key = Normalize(path);
    auto found = Builders().find(key);
    if (found == Builders().end()) {
        Log::Error("Instantiate: no template '" + std::string(path) + "'");
        return nullptr;
    }
    // A copy, since the builder may register its own path again and replace the stored function
    // while it runs.
    Builder builder = found->second;
    std::size_t slash = key.rfind('/');
    // "Prefabs/Coin" gives "Coin"; a path without a slash is used whole.
    std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    GameObject& root = GameObject::Create(std::move(name), parent);
    // The builder may destroy its own root, so it is reached through a Ref from here on and tested
    // before each use.
    Ref<GameObject> made(root);
    root.SetBuilding(true);
    try {
        builder(root);
    } catch (const std::exception& error) {
        Log::Error("Instantiate: template '" + key + "' failed: " + error.what());
        // Destroyed while still marked as building, so the partial object is never released to
        // wake.
        if (made) made->DestroyNow();
        return nullptr;
    } catch (...) {
        Log::Error("Instantiate: template '" + key + "' failed: unknown exception");
        if (made) made->DestroyNow();
        return nullptr;
    }
    if (made) made->SetBuilding(false);
    return made;
}

}  // namespace engine::core
