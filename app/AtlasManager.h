#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"

// One sprite of an atlas of the resources; the atlas is loaded once and kept in ResourceManager's cache.
class AtlasManager {
public:
    // Null when the atlas has no such sprite; a missing atlas logs "Resource not found " + atlasName.
    static std::shared_ptr<engine::render::Sprite> GetSprite(std::string_view atlasName, std::string_view spriteName);
};
