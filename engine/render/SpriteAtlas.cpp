/*
 * Turns image files or encoded bytes into sprites, one at a time or a whole folder at once into a
 * set looked up by name. Each route goes through Texture to decode, and a texture that comes back
 * is moved into a new Sprite, while a null one yields no sprite. Lookups hand out shared pointers,
 * so a sprite lives on after its atlas while someone still holds it.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <utility>

#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace engine::render {

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view resourcePath) {
    auto files = core::Resources::ListFolder(resourcePath);
    if (!files) return nullptr;
    auto atlas = std::make_shared<SpriteAtlas>(std::string(resourcePath));
    for (const std::string& file : *files) {
        // Only the last dot splits the name: "hero.idle.PNG" becomes sprite "hero.idle" with
        // extension ".png" once lowered. A name without a dot has no extension to test and is
        // passed over.
        const std::size_t dot = file.rfind('.');
        if (dot == std::string::npos) continue;
        std::string extension = file.substr(dot);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension != ".svg" && extension != ".png") continue;
        const std::string path = (core::Resources::Root() / std::string(resourcePath) / file).string();
        if (std::shared_ptr<Texture> texture = Texture::Load(path))
            atlas->Add(file.substr(0, dot), std::make_shared<Sprite>(std::move(texture)));
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::LoadSprite(std::string_view resourcePath) {
    auto file = core::Resources::ResolveFile(resourcePath, {".svg", ".png"});
    if (!file) return nullptr;
    std::shared_ptr<Texture> texture = Texture::Load(file->string());
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(std::move(texture));
}

std::shared_ptr<Sprite> SpriteAtlas::DecodeSprite(std::span<const std::uint8_t> bytes, std::string_view name) {
    std::shared_ptr<Texture> texture = Texture::Decode(bytes, name);
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(std::move(texture));
}

SpriteAtlas::SpriteAtlas(std::string name) : atlasName(std::move(name)) {}

void SpriteAtlas::Add(std::string spriteName, std::shared_ptr<Sprite> sprite) {
    // Adding a name twice replaces the earlier sprite, so of "hero.png" and "hero.svg" in one
    // folder the one listed later stays.
    sprites[std::move(spriteName)] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    auto found = sprites.find(spriteName);
    return found == sprites.end() ? nullptr : found->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sprites) names.push_back(name);
    // The map has no fixed order, so sorting makes the list the same on each call.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine::render
