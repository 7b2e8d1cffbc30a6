/*
 * Gathers the picture names that are put together from config tables and from fixed patterns in
 * the code, looks each one up, and reports those that fail. ComposedNames collects names through
 * two lookups, one in the resource folders and one in the game package, and Check turns entries
 * without a name or a file into report lines. The class stores only the assets path, so each call
 * walks the tables again.
 */
#include "app/ArtRules.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/GamePackagePictures.h"
#include "data/ContentReport.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;

namespace {

// A table that is missing, or whose "data" is not an array, gives an empty array, so the loops
// over it add no names. The rows come back by value, which lets a range-for loop keep them alive
// for its whole run.
nlohmann::ordered_json Rows(const std::string& table) {
    auto json = engine::core::Resources::LoadJson("Jsons/" + table);
    if (!json || !json->contains("data") || !(*json)["data"].is_array()) return nlohmann::ordered_json::array();
    return (*json)["data"];
}

std::string TileName(int kind) { return "方块图标" + std::to_string(kind); }

}  // namespace

ArtRules::ArtRules(fs::path assets_) : assets(std::move(assets_)) {}

std::vector<ArtRules::Picture> ArtRules::ComposedNames() const {
    std::vector<Picture> out;
    const auto resource = [&out](const std::string& what, const std::string& path, int w, int h) {
        out.push_back({what, path, engine::core::Resources::ResolveFile(path, {".svg", ".png"}), w, h});
    };
    const GamePackagePictures package(assets);
    // Keeps the name as the table gives it, so an empty cell stays empty and Check can tell it
    // from a name that was not found.
    const auto item = [&out, &package](const std::string& what, const std::string& name, int w = 0, int h = 0) {
        out.push_back({what, name, package.Find(name), w, h});
    };

    int lastKind = 27;
    // A row without an id counts as 0 and cannot raise the limit. With 12 as the highest id the
    // loop below still runs to 27; with 30 it runs to 30.
    for (const auto& row : Rows("TileGroupConfig")) lastKind = std::max(lastKind, row.value("id", 0));
    for (int kind = 1; kind <= lastKind; ++kind) {
        // Each kind gives three entries: kind 5 asks for 方块图标5 in Atlas/Square, in
        // Atlas/SquareGold and in the package.
        resource("tile icon", "Atlas/Square/" + TileName(kind), TileSize, TileSize);
        resource("gold tile icon", "Atlas/SquareGold/" + TileName(kind), TileSize, TileSize);
        item("package tile icon", TileName(kind), TileSize, TileSize);
    }
    resource("covered stacked tile", "Atlas/Square/方块-问号2", TileSize, TileSize);
    for (int count = 1; count <= 4; ++count)
        resource("gold mask", "Atlas/SquareGold/Mask" + std::to_string(count), TileSize, TileSize);
    for (const char* reward :
         {"UnLimitSecond", "CoinCount", "FlowerCount", "UndoCount", "RefreshCount", "PlaceCount", "RemindCount"})
        resource("level box reward", std::string("Atlas/LevelBoxReward/") + reward, 128, 128);
    for (const auto& row : Rows("ThemeConfigInfo")) {
        const std::string id = std::to_string(row.value("id", 0));
        // A row without unlockName leaves the bare folder path, which is not empty, so only a
        // failed lookup can make Check report it.
        resource("theme icon", "Atlas/ThemeIcon/" + row.value("unlockName", ""), 180, 180);
        resource("theme background", "Sprites/Theme/背景" + id, 1080, 1920);
        item("package theme icon", "主题Icon" + id, 180, 180);
    }
    for (const auto& row : Rows("PropInfo")) item("PropInfo.icon", row.value("icon", ""), 128, 128);
    for (const auto& row : Rows("MainUIChestRewardsInfo")) {
        item("MainUIChestRewardsInfo.desc", row.value("desc", ""), 128, 128);
        item("MainUIChestRewardsInfo.icon", row.value("icon", ""), 128, 128);
    }
    for (const auto& row : Rows("InPurchaseConfig")) item("InPurchaseConfig.icon", row.value("icon", ""));
    for (const auto& row : Rows("DailyLotteryInfo")) item("DailyLotteryInfo.icon", row.value("icon", ""));
    for (const auto& row : Rows("JourneyConfig")) item("JourneyConfig.borderName", row.value("borderName", ""));
    for (const auto& row : Rows("TileGroupConfig")) item("TileGroupConfig.borderName", row.value("borderName", ""));
    for (const auto& row : Rows("LanguageInfo")) {
        if (row.value("Key", "") != "国旗") continue;
        for (const char* column : {"English", "French", "German"}) item("flag", row.value(column, ""));
    }
    return out;
}

void ArtRules::Check(ContentReport& report) const {
    for (const auto& picture : ComposedNames()) {
        // The empty name is tested first, because the two failures get different messages.
        // Duplicates in the list are not merged, so a missing picture named by two rows is
        // reported twice.
        if (picture.name.empty()) report.Add("art", 0, picture.what, "names no picture");
        else if (!picture.file) report.Add("art", 0, picture.what, "no picture named '" + picture.name + "'");
    }
}
