#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "play/LevelFile.h"
#include "tests/store/TempFolder.h"

namespace support {

// A resource root of its own, a copy of the shipped resources, so a test may drop or rewrite a file in
// it (a stage, a table, the build record). The previous root comes back at the end.
class ResourceCopy {
public:
    ResourceCopy() : previous(engine::core::Resources::Root()) {
        const char* assets = std::getenv("VELLOMAR_ASSETS");
        const std::filesystem::path shipped =
            std::filesystem::path(assets ? assets : VELLOMAR_SOURCE_ASSETS) / "Resources";
        std::filesystem::copy(shipped, folder.Path(), std::filesystem::copy_options::recursive);
        engine::core::Resources::SetRoot(folder.Path());
    }
    ~ResourceCopy() { engine::core::Resources::SetRoot(previous); }
    ResourceCopy(const ResourceCopy&) = delete;
    ResourceCopy& operator=(const ResourceCopy&) = delete;

    std::filesystem::path Path(const std::string& relative) const { return folder.Path() / relative; }
    std::filesystem::path Stage(int fileNumber) const { return Path(LevelFile::ResourceName(fileNumber) + ".txt"); }
    void WriteStage(int fileNumber, const nlohmann::json& stage) const {
        engine::store::testing::WriteBytes(Stage(fileNumber), stage.dump());
    }
    void RemoveStage(int fileNumber) const { std::filesystem::remove(Stage(fileNumber)); }
    // Rewrites a table of Jsons/ through the edit.
    void EditTable(const std::string& table, const std::function<void(nlohmann::ordered_json&)>& edit) const {
        const std::filesystem::path file = Path("Jsons/" + table + ".json");
        std::ifstream in(file);
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(in);
        in.close();
        edit(json);
        engine::store::testing::WriteBytes(file, json.dump());
    }

private:
    engine::store::testing::TempFolder folder;
    std::filesystem::path previous;
};

}  // namespace support
