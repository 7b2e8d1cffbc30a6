/*
 * Checks the two UI package descriptions against the tables, the game bundle and the localised
 * texts, adding each mismatch to the report and carrying on. Check reads both descriptions, builds
 * a map from text key to its languages, tests the pictures from CodePictures and the game
 * package's image files, and then walks the elements of both packages. A description that cannot
 * be read is reported, and the checks that need it are skipped.
 */
#include "data/PackageRules.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GamePackagePictures.h"
#include "data/ContentReport.h"
#include "engine/core/Resources.h"
#include "engine/toolkit/PackageParser.h"

namespace fs = std::filesystem;
using engine::toolkit::ItemType;
using engine::toolkit::ObjectKind;
using engine::toolkit::PackageDescription;

namespace {

// A table that is missing or has no "data" array yields an empty array, so callers loop over
// nothing and no fault is reported here.
nlohmann::ordered_json Rows(const std::string& table) {
    auto json = engine::core::Resources::LoadJson("Jsons/" + table);
    if (!json || !json->contains("data") || !(*json)["data"].is_array()) return nlohmann::ordered_json::array();
    return (*json)["data"];
}

std::optional<PackageDescription> Read(const fs::path& file, const std::string& table, ContentReport& report) {
    // Opened as binary so that the parser gets the file's bytes without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        report.Add(table, 0, "", "cannot read " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto description = engine::toolkit::PackageParser::Parse(text.str(), file.string());
    if (!description) report.Add(table, 0, "", file.string() + " is no valid package description (see the log)");
    return description;
}

// The languages of a localised row.
const char* const languages[] = {"English", "French", "German"};

}  // namespace

PackageRules::PackageRules(fs::path assets_) : assets(std::move(assets_)) {}

fs::path PackageRules::GameDescription(const fs::path& assets) {
    return assets / "Bundles" / "gameui" / "GamePackage_desc.json";
}

fs::path PackageRules::LoadingDescription(const fs::path& assets) {
    return assets / "Resources" / "UIPackage" / "LoadingPackage_desc.json";
}

// Gathers names in three ways: straight from table columns, composed from a fixed text and a
// number, and from a fixed list. Duplicates are kept, since what tells where each came from.
std::vector<PackageRules::Picture> PackageRules::CodePictures() {
    std::vector<Picture> out;
    const auto column = [&out](const std::string& table, const char* name) {
        // A row without the column gives an empty name, which Check reports as naming no picture.
        for (const auto& row : Rows(table)) out.push_back({table + "." + name, row.value(name, "")});
    };
    column("PropInfo", "icon");
    column("InPurchaseConfig", "icon");
    column("MainUIChestRewardsInfo", "desc");
    column("MainUIChestRewardsInfo", "icon");
    column("DailyLotteryInfo", "icon");
    column("JourneyConfig", "borderName");
    column("TileGroupConfig", "borderName");
    // Rows with no rewardThemeId, or with 0, compose no name; 3 gives "主题Icon3".
    for (const auto& row : Rows("JourneyConfig"))
        if (row.value("rewardThemeId", 0) > 0)
            out.push_back({"JourneyConfig.rewardThemeId", "主题Icon" + std::to_string(row.value("rewardThemeId", 0))});
    for (const auto& row : Rows("TileGroupConfig"))
        out.push_back({"TileGroupConfig.id", "方块图标" + std::to_string(row.value("id", 0))});
    // In this one row the language columns hold picture names, so each language adds an entry.
    for (const auto& row : Rows("LanguageInfo"))
        if (row.value("Key", "") == "国旗")
            for (const char* language : languages)
                out.push_back({"LanguageInfo 国旗." + std::string(language), row.value(language, "")});
    for (const char* fixed : {"撤回标", "后退标", "刷新标", "提示标", "体力标"}) out.push_back({"the code", fixed});
    return out;
}

void PackageRules::Check(ContentReport& report) const {
    const auto game = Read(GameDescription(assets), "GamePackage", report);
    const auto loading = Read(LoadingDescription(assets), "LoadingPackage", report);

    std::map<std::string, std::vector<std::string>> texts;  // key -> its three languages
    for (const auto& row : Rows("LanguageInfo")) {
        std::vector<std::string> values;
        for (const char* language : languages) values.push_back(row.value(language, ""));
        // A later row with the same Key replaces the earlier one.
        texts[row.value("Key", "")] = std::move(values);
    }

    if (game) {
        for (const Picture& picture : CodePictures()) {
            const auto* item = game->FindByName(picture.name);
            // Tested before the lookup's result, so an empty name is reported as such and not as a
            // missing item.
            if (picture.name.empty())
                report.Add("GamePackage", 0, picture.what, "names no picture");
            else if (!item || item->type != ItemType::Image)
                report.Add("GamePackage", 0, picture.what, "no image item named '" + picture.name + "'");
        }
        const GamePackagePictures bundle(assets);
        for (const auto& item : game->items) {
            if (item.type != ItemType::Image) continue;
            // The bundle is asked for the bare name, without folder or extension: "a/b.png" is
            // looked up as "b".
            const std::string entry = fs::path(item.file).stem().string();
            if (item.file.empty() || !bundle.Find(entry))
                report.Add("GamePackage", 0, item.name, "image file '" + item.file + "' is not in the game bundle");
        }
    }

    // The pointers refer into the two optionals above, which outlive the loop. The loading package
    // is still checked for unknown keys when the game package could not be read.
    for (const auto* package : {game ? &*game : nullptr, loading ? &*loading : nullptr}) {
        if (!package) continue;
        for (const auto& item : package->items)
            for (const auto& child : item.component.children) {
                // Custom data that is not a string is not taken as a text key.
                if (!child.data.is_string()) continue;
                const std::string key = child.data.get<std::string>();
                const std::string where = item.name + "/" + child.name;
                const auto row = texts.find(key);
                if (row == texts.end()) {
                    report.Add(package->name, 0, where, "custom data '" + key + "' is no localised key");
                    continue;
                }
                // Loader texts are looked up in the game package even for elements of the loading
                // package, so this part needs game.
                if (child.kind != ObjectKind::Loader || !game) continue;
                // The set drops repeats, so a text shared by all three languages is reported once
                // per element.
                for (const std::string& text : std::set<std::string>(row->second.begin(), row->second.end()))
                    if (!game->FindByName(text))
                        report.Add(package->name, 0, where,
                                   "the localised loader's text '" + text + "' of '" + key + "' names no GamePackage item");
            }
    }
}
