#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Texture.h"

namespace engine::render {

// Textures by file and requested size, loaded once and shared. A file that fails to load is remembered
// too, so its error is logged once, not on every request.
class TextureCache {
public:
    // The size matters only for SVG files (see Texture::Load); other files are cached by path alone.
    std::shared_ptr<Texture> Get(const std::string& path, int width = 0, int height = 0);
    // Forgets every entry; textures still in use live on with their users.
    void Clear() { entries.clear(); }
    std::size_t Size() const { return entries.size(); }

private:
    struct Key {
        std::string path;
        int width;
        int height;
        auto operator<=>(const Key&) const = default;
    };
    std::map<Key, std::shared_ptr<Texture>> entries;
};

}  // namespace engine::render
