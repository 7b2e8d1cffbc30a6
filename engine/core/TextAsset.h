#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine::core {

// A text resource or bundle entry, as the game loads level files and the build record.
class TextAsset {
public:
    // Resources::LoadText of the path; null when it is not there.
    static std::shared_ptr<TextAsset> Load(std::string_view resourcePath);

    TextAsset(std::string name, std::string text);

    const std::string& name() const { return assetName; }
    const std::string& text() const { return content; }

private:
    std::string assetName;
    std::string content;
};

}  // namespace engine::core
