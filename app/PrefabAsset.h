#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine::core {
class GameObject;
class Transform;
}  // namespace engine::core

// An object template (a registered builder) as a loadable asset: what the loaders cache for
// "Prefabs/..." and "Theme/..." paths. Copies are made with Instantiate.
class PrefabAsset {
public:
    // Null when no template is registered under the path.
    static std::shared_ptr<PrefabAsset> Load(std::string_view path);

    explicit PrefabAsset(std::string path);

    const std::string& path() const { return templatePath; }
    // Under parent, or at the root of the active scene when parent is null.
    engine::core::Ref<engine::core::GameObject> Instantiate(engine::core::Transform* parent) const;

private:
    std::string templatePath;
};
