#include "play/LevelFile.h"

#include <cstdio>
#include <memory>

#include "app/AssetLoader.h"
#include "data/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/TextAsset.h"
#include "play/LevelValidator.h"

std::string LevelFile::ResourceName(int fileNumber) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", fileNumber);
    return std::string("Level/") + digits;
}

std::optional<LevelInfo> LevelFile::Load(int fileNumber) {
    std::string error;
    std::optional<LevelInfo> level = Load(fileNumber, error);
    if (!level) engine::core::Log::Error(error);
    return level;
}

std::optional<LevelInfo> LevelFile::Load(int fileNumber, std::string& error) {
    const std::string name = ResourceName(fileNumber);
    // Stage records are rewritten by the deal, so the text is read afresh: the resource manager's
    // loader without its cache or copy, and without its own log line, so a refusal logs once.
    const std::shared_ptr<engine::core::TextAsset> asset = AssetLoader<engine::core::TextAsset>::Load(name);
    if (!asset) {
        error = "Level file " + name + ": not found";
        return std::nullopt;
    }
    return Parse(asset->text(), name, error);
}

std::optional<LevelInfo> LevelFile::Parse(std::string_view text, std::string_view name, std::string& error) {
    std::string reason;
    std::optional<LevelInfo> level = JsonRecord::Parse<LevelInfo>(text, reason);
    if (level) {
        if (std::optional<std::string> broken = LevelValidator::Check(*level)) {
            reason = *broken;
            level.reset();
        }
    }
    if (!level) {
        error = "Level file " + std::string(name) + ": " + reason;
        return std::nullopt;
    }
    return level->Clone();
}
