#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "tests/store/TempFolder.h"

namespace data_testing {

// A resource root of its own for one test: empty, or a copy of the shipped tables to break one
// at a time. The previous root comes back at the end.
class TableFolder {
public:
    explicit TableFolder(bool withShippedTables = false) : previous(engine::core::Resources::Root()) {
        std::filesystem::create_directories(Jsons());
        if (withShippedTables)
            std::filesystem::copy(ShippedJsons(), Jsons(), std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
        engine::core::Resources::SetRoot(folder.Path());
    }
    ~TableFolder() { engine::core::Resources::SetRoot(previous); }

    static std::filesystem::path ShippedJsons() {
        const char* assets = std::getenv("VELLOMAR_ASSETS");
        return std::filesystem::path(assets ? assets : VELLOMAR_SOURCE_ASSETS) / "Resources" / "Jsons";
    }
    std::filesystem::path Jsons() const { return folder.Path() / "Jsons"; }

    void Write(const std::string& table, const std::string& text) const {
        engine::store::testing::WriteBytes(Jsons() / (table + ".json"), text);
    }
    void Remove(const std::string& table) const { std::filesystem::remove(Jsons() / (table + ".json")); }
    // Rewrites the table's JSON through the edit.
    void Edit(const std::string& table, const std::function<void(nlohmann::ordered_json&)>& edit) const {
        std::ifstream in(Jsons() / (table + ".json"));
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(in);
        edit(json);
        Write(table, json.dump());
    }

private:
    engine::store::testing::TempFolder folder;
    std::filesystem::path previous;
};

}  // namespace data_testing
