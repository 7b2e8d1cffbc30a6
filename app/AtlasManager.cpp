#include "app/AtlasManager.h"

#include "app/ResourceManager.h"
#include "engine/render/SpriteAtlas.h"

std::shared_ptr<engine::render::Sprite> AtlasManager::GetSprite(std::string_view atlasName,
                                                                std::string_view spriteName) {
    // Tiles ask for every sprite they show: a cached atlas is read in place.
    if (const auto* cached = ResourceManager::ht.Peek<engine::render::SpriteAtlas>(atlasName))
        return cached->GetSprite(spriteName);
    auto atlas = ResourceManager::LoadResource<engine::render::SpriteAtlas>(atlasName, true, false);
    if (!atlas) return nullptr;
    return atlas->GetSprite(spriteName);
}
