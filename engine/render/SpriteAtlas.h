#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine::render {

// A set of sprites by name. From the resources, an atlas is a folder whose SVG and PNG files are its
// sprites, each named after its file without extension.
class SpriteAtlas {
public:
    // Null when the folder is not there (no log: the caller says what was missing). A file that
    // cannot be decoded is logged and left out.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view resourcePath);
    // The sprite of a resource file <path>.svg or <path>.png; null when neither is there. An SVG is
    // rasterised at its own size.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view resourcePath);
    // A sprite from bytes in memory (a bundle entry); null, with an error, when they cannot be decoded.
    static std::shared_ptr<Sprite> DecodeSprite(std::span<const std::uint8_t> bytes, std::string_view name);

    explicit SpriteAtlas(std::string name);

    const std::string& name() const { return atlasName; }
    void Add(std::string spriteName, std::shared_ptr<Sprite> sprite);
    // Null when the atlas has no such sprite.
    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
    int spriteCount() const { return static_cast<int>(sprites.size()); }
    std::vector<std::string> Names() const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    std::string atlasName;
    std::unordered_map<std::string, std::shared_ptr<Sprite>, Hash, std::equal_to<>> sprites;
};

}  // namespace engine::render
