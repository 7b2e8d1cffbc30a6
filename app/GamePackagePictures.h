#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The pictures of the game package's bundle source: files in assets/Bundles/gameui, or entries its
// bundle.json lists under names of their own (so one picture is stored once).
class GamePackagePictures {
public:
    explicit GamePackagePictures(std::filesystem::path assets);

    const nlohmann::json& List() const { return list; }
    const std::filesystem::path& Folder() const { return folder; }
    const std::filesystem::path& Assets() const { return assets; }

    std::optional<std::filesystem::path> Find(const std::string& name) const;

private:
    std::filesystem::path assets;
    std::filesystem::path folder;
    nlohmann::json list;
};
