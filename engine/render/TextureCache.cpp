/*
 * Answers repeated requests from a map and goes to Texture::Load only on a miss.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cctype>

namespace engine::render {

namespace {

bool IsSvgPath(const std::string& path) {
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

}  // namespace

std::shared_ptr<Texture> TextureCache::Get(const std::string& path, int width, int height) {
    // Must come before the key is built: "a.png" asked for at 64x64 and at 32x32 then shares the
    // entry for 0x0.
    if (!IsSvgPath(path)) width = height = 0;
    const Key key{path, width, height};
    if (auto found = entries.find(key); found != entries.end()) return found->second;
    std::shared_ptr<Texture> texture = Texture::Load(path, width, height);
    // Stored even when null, so a failed file is not retried until Clear.
    entries.emplace(key, texture);
    return texture;
}

}  // namespace engine::render
