/*
 * Wraps a loaded text resource with the path it came from as its name; a failed load gives null
 * instead of an empty asset.
 */
#include "engine/core/TextAsset.h"

#include <utility>

#include "engine/core/Resources.h"

namespace engine::core {

std::shared_ptr<TextAsset> TextAsset::Load(std::string_view resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(std::string(resourcePath), std::move(*text));
}

TextAsset::TextAsset(std::string name, std::string text) : assetName(std::move(name)), content(std::move(text)) {}

}  // namespace engine::core
