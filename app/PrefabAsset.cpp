/*
 * Holds only a template's path: Load checks that it is registered, and Instantiate hands it to
 * Templates for each copy.
 */
#include "app/PrefabAsset.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

std::shared_ptr<PrefabAsset> PrefabAsset::Load(std::string_view path) {
    if (!engine::core::Templates::IsRegistered(path)) return nullptr;
    return std::make_shared<PrefabAsset>(std::string(path));
}

// No check is made here; only Load tests that the path is registered.
PrefabAsset::PrefabAsset(std::string path) : templatePath(std::move(path)) {}

engine::core::Ref<engine::core::GameObject> PrefabAsset::Instantiate(engine::core::Transform* parent) const {
    return engine::core::Templates::Instantiate(templatePath, parent);
}
