/*
 * Gives screen tests a running program without a display: a headless app over the asset folder, a
 * UI root, and one entry object that carries the components. The constructor builds them in order,
 * registers the screens and by default adds the game package, read through FolderSource. Tests
 * then open screens through manager, step app, and read widgets or logs. Packages, the object
 * factory, the toolkit settings and the screen size are static state, so the destructor resets
 * them for the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/UIManager.h"
#include "data/ConfigManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/framework/EventComponent.h"
#include "engine/toolkit/ObjectFactory.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/PackageSource.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Settings.h"
#include "engine/ugui/Screen.h"
#include "meta/MetaScreens.h"
#include "tests/support/HeadlessApp.h"

namespace screens_test {

// The environment variable is read at each call and wins over the folder fixed at compile time.
inline std::filesystem::path Assets() {
    const char* assets = std::getenv("VELLOMAR_ASSETS");
    return assets ? std::filesystem::path(assets) : std::filesystem::path(VELLOMAR_SOURCE_ASSETS);
}

// The files of a folder on disk, as the game bundle serves them.
class FolderSource final : public engine::toolkit::PackageSource {
public:
    explicit FolderSource(std::filesystem::path folder) : folder(std::move(folder)) {}
    // Gives bare names from the top level in whatever order the file system lists them; subfolders
    // are not entered. A missing folder makes the iterator throw.
    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }
    // A file that cannot be opened gives nullopt and an empty file an empty vector, so a caller
    // can tell the two apart.
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const override {
        // Binary mode keeps the bytes as they are, with no line endings translated.
        std::ifstream in(folder / std::string(name), std::ios::binary);
        if (!in) return std::nullopt;
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    std::string Describe() const override { return folder.string(); }

private:
    std::filesystem::path folder;
};

inline support::HeadlessApp::Options ShippedResources() {
    support::HeadlessApp::Options options;
    options.resourceRoot = (Assets() / "Resources").string();
    return options;
}

// The headless program over the shipped resources with the home-screen manager, the records it reads
// and, unless told otherwise, the game package added and bound as after the bundles have loaded.
class ScreensTest : public ::testing::Test {
protected:
    // Passing false gives the state before the package has loaded, for tests of screens that are
    // asked for too early.
    explicit ScreensTest(bool withGamePackage = true) : app(ShippedResources()), root(std::make_unique<engine::toolkit::Root>()) {
        engine::ugui::Screen::SetSize(1080, 1920);
        engine::core::GameObject& object = engine::core::GameObject::Create("Entry");
        entry = &object;
        events = &object.AddComponent<engine::framework::EventComponent>();
        settings = &object.AddComponent<PlayerSettingComponent>(app.Store());
        language = &object.AddComponent<LanguageDataComponent>();
        language->OnLanguageDataComponent();
        config = &object.AddComponent<ConfigManager>();
        std::string error;
        config->dailyLotteryInfoDic = ConfigManager::LoadConfig<XlsxInfo::DailyLotteryInfo>(error);
        config->changeSceneTipDic = ConfigManager::LoadConfig<XlsxInfo::ChangeSceneTip>(error);
        player = &object.AddComponent<PlayerDataManager>();
        manager = &object.AddComponent<GameMain::UIManager>();
        MetaScreens::Register();
        if (withGamePackage) {
            engine::toolkit::Package::AddPackage(std::make_shared<FolderSource>(Assets() / "Bundles" / "gameui"));
            manager->LoadABPackage();
        }
    }
    ~ScreensTest() override {
        // The components go first, while the root and the packages still stand; the static
        // registries are cleared after both.
        engine::core::Object::DestroyImmediate(*entry);
        root.reset();
        engine::toolkit::Package::RemoveAllPackages();
        engine::toolkit::ObjectFactory::Clear();
        engine::toolkit::Settings::Reset();
        engine::ugui::Screen::ResetSize();
    }

    // A line counts once however often it holds the fragment, and its level must match exactly.
    // The logs belong to app, which is new for each test.
    int LogCount(engine::core::LogLevel level, std::string_view fragment) {
        int count = 0;
        for (const auto& line : app.Logs().Lines())
            if (line.level == level && line.text.find(fragment) != std::string::npos) ++count;
        return count;
    }

    support::HeadlessApp app;
    // Held by pointer so that the destructor can end it at a chosen point, before the static state
    // is cleared and before app goes.
    std::unique_ptr<engine::toolkit::Root> root;
    // This and the component pointers below are borrowed: they end with DestroyImmediate in the
    // destructor and must not be deleted by a test.
    engine::core::GameObject* entry = nullptr;
    engine::framework::EventComponent* events = nullptr;
    PlayerSettingComponent* settings = nullptr;
    LanguageDataComponent* language = nullptr;
    ConfigManager* config = nullptr;
    PlayerDataManager* player = nullptr;
    GameMain::UIManager* manager = nullptr;
};

}  // namespace screens_test
