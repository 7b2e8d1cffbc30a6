#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "play/LevelFile.h"
#include "tests/data/TableFixture.h"
#include "tests/store/TempFolder.h"

namespace play_testing {

// A resource root of its own with a Level/ folder to write stage files into (and the shipped
// tables when asked for).
class StageFolder : public data_testing::TableFolder {
public:
    explicit StageFolder(bool withShippedTables = false) : TableFolder(withShippedTables) {
        std::filesystem::create_directories(Levels());
    }
    std::filesystem::path Levels() const { return Jsons().parent_path() / "Level"; }
    void WriteStage(int fileNumber, const std::string& text) const {
        const std::string name = LevelFile::ResourceName(fileNumber);
        engine::store::testing::WriteBytes(Levels() / (name.substr(6) + ".txt"), text);
    }
};

inline std::filesystem::path ShippedLevels() {
    const char* assets = std::getenv("VELLOMAR_ASSETS");
    return std::filesystem::path(assets ? assets : VELLOMAR_SOURCE_ASSETS) / "Resources" / "Level";
}

// A stage of plain tiles on given layers, every tile free (id 0), with the given spawn entries.
inline LevelInfo PlainStage(int layers, std::initializer_list<std::pair<int, Vector2Int>> tiles,
                            std::vector<int> spawnGroups) {
    LevelInfo level;
    for (int i = 0; i < layers; ++i) level.blockInfos.push_back({i, 0});
    for (const auto& [layer, key] : tiles) level.cellInfos.push_back({0, layer, key, false, 0});
    level.spawnGroups = std::move(spawnGroups);
    return level;
}

}  // namespace play_testing
