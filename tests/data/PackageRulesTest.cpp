/*
 * Runs the package rules over a scratch copy of the shipped assets, once untouched and then with
 * one break per case, and judges them by the text of their findings. A test makes an AssetsCopy,
 * which also points the global resource root into the copy, lets the case edit or delete files
 * there, and calls Faults for the joined report. The untouched copy must give an empty text; a
 * broken one must contain the expected sentence and may hold further findings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/ContentReport.h"
#include "data/PackageRules.h"
#include "engine/core/Resources.h"
#include "tests/store/TempFolder.h"
#include "tests/support/HeadlessApp.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The environment variable wins over the path built in at compile time. A variable that is set but
// empty still counts as set and gives an empty path.
fs::path ShippedAssets() {
    const char* assets = std::getenv("VELLOMAR_ASSETS");
    return assets ? fs::path(assets) : fs::path(VELLOMAR_SOURCE_ASSETS);
}

// A copy of what the package rules read (tables, the loading package, the game bundle and the pictures
// its bundle.json lists), to break one thing at a time.
class AssetsCopy {
public:
    AssetsCopy() : previous(engine::core::Resources::Root()) {
        for (const char* part : {"Resources/Jsons", "Resources/UIPackage", "Resources/Atlas", "Bundles/gameui"}) {
            // fs::copy makes the target directory itself but not its missing parents, so those
            // have to exist first.
            fs::create_directories(Path() / part);
            fs::copy(ShippedAssets() / part, Path() / part, fs::copy_options::recursive);
        }
        // Set last: if a copy above throws, the destructor does not run, and the global root is
        // then still the old one.
        engine::core::Resources::SetRoot(Path() / "Resources");
    }
    // The body runs before the members are destroyed, so the root leaves the copy while its folder
    // still exists.
    ~AssetsCopy() { engine::core::Resources::SetRoot(previous); }

    const fs::path& Path() const { return folder.Path(); }

    void Edit(const fs::path& file, const std::function<void(Json&)>& edit) const {
        Json json;
        {
            // The inner block closes the input before the same file is written. A file that does
            // not parse throws here, so it is left as it was.
            std::ifstream in(file);
            json = Json::parse(in);
        }
        edit(json);
        engine::store::testing::WriteBytes(file, json.dump());
    }
    fs::path Game() const { return PackageRules::GameDescription(Path()); }
    fs::path Table(const std::string& name) const { return Path() / "Resources" / "Jsons" / (name + ".json"); }

private:
    engine::store::testing::TempFolder folder;
    fs::path previous;
};

std::string Faults(const AssetsCopy& assets) {
    ContentReport report;
    PackageRules(assets.Path()).Check(report);
    std::string text;
    for (const auto& finding : report.Findings()) text += finding.Text() + "\n";
    return text;
}

// Returns a reference into the package, so the caller's assignment changes the document that Edit
// writes back. An unknown name throws, so a case cannot go on with a break that was not made.
Json& Item(Json& package, const std::string& name) {
    for (auto& item : package["items"])
        if (item["name"] == name) return item;
    throw std::runtime_error("no item " + name);
}

Json& Child(Json& package, const std::string& item, const std::string& child) {
    for (auto& each : Item(package, item)["children"])
        if (each["name"] == child) return each;
    throw std::runtime_error("no child " + child);
}

TEST(PackageRules, TheShippedPackagesPass) {
    support::HeadlessApp app;
    AssetsCopy assets;
    EXPECT_EQ(Faults(assets), "");
}

// The label becomes the end of the test's name, so it must be unique and made of letters, digits
// or underscores. The expected text is searched for as a part of the report.
struct Broken {
    const char* label;
    std::function<void(const AssetsCopy&)> apply;
    const char* expected;
};

class BrokenPackage : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenPackage, IsReportedWithPackageAndPlace) {
    support::HeadlessApp app;
    AssetsCopy assets;
    GetParam().apply(assets);
    const std::string faults = Faults(assets);
    EXPECT_NE(faults.find(GetParam().expected), std::string::npos) << faults;
}

const Broken broken[] = {
    {"Unreadable", [](const AssetsCopy& a) { engine::store::testing::WriteBytes(a.Game(), "{\"name\":"); },
     "is no valid package description"},
    {"MissingLoadingPackage", [](const AssetsCopy& a) { fs::remove(PackageRules::LoadingDescription(a.Path())); },
     "LoadingPackage: cannot read"},
    {"FixedPictureWithoutItem",
     [](const AssetsCopy& a) {
         a.Edit(a.Game(), [](Json& j) {
             auto& items = j["items"];
             for (auto it = items.begin(); it != items.end(); ++it)
                 if ((*it)["name"] == "提示标") {
                     // Erasing invalidates the iterator, so the loop must end here.
                     items.erase(it);
                     break;
                 }
         });
     },
     "GamePackage the code: no image item named '提示标'"},
    {"TablePictureWithoutItem",
     [](const AssetsCopy& a) { a.Edit(a.Table("PropInfo"), [](Json& j) { j["data"][0]["icon"] = "魔法标"; }); },
     "GamePackage PropInfo.icon: no image item named '魔法标'"},
    {"PictureNamedByAComponent",
     [](const AssetsCopy& a) {
         a.Edit(a.Table("DailyLotteryInfo"), [](Json& j) { j["data"][0]["icon"] = "ShopUI"; });
     },
     "GamePackage DailyLotteryInfo.icon: no image item named 'ShopUI'"},
    {"ImageFileNotInTheBundle", [](const AssetsCopy& a) { fs::remove(a.Path() / "Bundles" / "gameui" / "卡牌1.svg"); },
     "GamePackage 卡牌1: image file '卡牌1.svg' is not in the game bundle"},
    {"CustomDataWithoutRow",
     [](const AssetsCopy& a) {
         a.Edit(a.Game(), [](Json& j) { Child(j, "SettingCom", "MusicTxt")["data"] = "no_such_key"; });
     },
     "GamePackage SettingCom/MusicTxt: custom data 'no_such_key' is no localised key"},
    {"LocalisedLoaderNamesNoItem",
     [](const AssetsCopy& a) {
         // Unlike no_such_key above, ui_music is a known key. The fault comes one step later: its
         // text, Music, is looked up as an item name and not found.
         a.Edit(a.Game(), [](Json& j) { Child(j, "SettingArrowBtn", "Lang")["data"] = "ui_music"; });
     },
     "GamePackage SettingArrowBtn/Lang: the localised loader's text 'Music' of 'ui_music' names no GamePackage item"},
};

INSTANTIATE_TEST_SUITE_P(EachRule, BrokenPackage, ::testing::ValuesIn(broken),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
