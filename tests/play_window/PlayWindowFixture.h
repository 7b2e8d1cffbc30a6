#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SoundComponent.h"
#include "app/UIFrameWork/UIManager.h"
#include "data/ConfigManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerSettingComponent.h"
#include "data/PlayerSettingEnum.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/framework/EventComponent.h"
#include "engine/toolkit/Root.h"
#include "engine/ugui/BuiltInUi.h"
#include "engine/ugui/EventSystem.h"
#include "engine/ugui/RectUtility.h"
#include "engine/ugui/Screen.h"
#include "play/Cell.h"
#include "play/GameData.h"
#include "play/GameWindow.h"
#include "play/LevelFile.h"
#include "play/VellomarScene.h"
#include "tests/store/TempFolder.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/ResourceCopy.h"

namespace play_window_testing {

using support::ResourceCopy;

// One layer of free tiles, `columns` x `rows`, two half cells apart, `kinds` kinds of three each
// per row of three tiles: every tile can be picked at any time.
inline nlohmann::json FreeStage(int columns, int rows, int kinds) {
    nlohmann::json stage = {{"level", 1}, {"cellSize", {{"x", 100}, {"y", 100}}}, {"resultCapacity", 7}};
    stage["blockCount"] = 1;
    stage["blockInfos"] = nlohmann::json::array({{{"id", 0}, {"direction", 0}}});
    stage["cellInfos"] = nlohmann::json::array();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            stage["cellInfos"].push_back({{"id", 0},
                                          {"blockId", 0},
                                          {"key", {{"x", 2 * x - (columns - 1)}, {"y", 2 * y - (rows - 1)}}},
                                          {"isMulti", false},
                                          {"direction", 0}});
    stage["multiCellInfos"] = nlohmann::json::array();
    stage["spawnGroups"] = std::vector<int>(static_cast<std::size_t>(kinds), columns * rows / kinds / 3);
    stage["cellCount"] = columns * rows;
    return stage;
}

// The play scene loaded over the services the start-up side holds, with the UI toolkit's root made
// between the input and the built-in UI as the program makes it, and the toolkit's claim on presses
// installed. Taps go through the input layer at tile centres worked out through the UI camera.
class PlayWindowTest : public ::testing::Test {
protected:
    PlayWindowTest() : toolkit(std::make_unique<engine::toolkit::Root>()), ui(app.App(), app.Input(), app.Layers()) {
        engine::ugui::EventSystem::SetPressTakenElsewhere(
            [root = toolkit.get()](const engine::input::PointerEvent& press) { return root->OwnsPointer(press.pointerId); });
        GameData::Reload();
        GameData::IsDaily = false;
        GameData::dailyConfig.reset();
        engine::core::GameObject& object = engine::core::GameObject::Create("Entry");
        object.AddComponent<engine::framework::EventComponent>();
        settings = &object.AddComponent<PlayerSettingComponent>(app.Store());
        object.AddComponent<LanguageDataComponent>();
        auto& config = object.AddComponent<ConfigManager>();
        std::string error;
        config.journeyConfigDic = ConfigManager::LoadConfig<XlsxInfo::JourneyConfig>(error);
        config.dailyConfigDic = ConfigManager::LoadConfig<XlsxInfo::DailyConfig>(error);
        config.mainUIChestRewardsInfoDic = ConfigManager::LoadConfig<XlsxInfo::MainUIChestRewardsInfo>(error);
        players = &object.AddComponent<PlayerDataManager>();
        players->propInfo.InitPropInfo();
        players->mainUIChestInfo.Init();
        sound = &engine::core::GameObject::Create("Sound").AddComponent<SoundComponent>();
        VellomarScene::Register();
    }
    ~PlayWindowTest() override {
        engine::ugui::EventSystem::SetPressTakenElsewhere({});
        GameData::Reload();
        engine::ugui::Screen::ResetSize();
    }

    void SetLevel(int level) { settings->SaveSetting(PlayerSettingEnum::LevelId, level); }

    // Loads the scene, lets the entry show the window, and steps through the build and the entry.
    void Start(int level) {
        SetLevel(level);
        auto operation = engine::core::Scenes::LoadAdditive(VellomarScene::Name);
        ASSERT_TRUE(operation);
        ASSERT_TRUE(app.RunUntil([&] { return operation->isDone(); }, 1));
        ASSERT_TRUE(app.RunUntil([this] { return Window() && !Window()->m_Cells.empty() && AllSettled(); }, 5));
    }

    UIFrameWork::UIManager& Manager() { return UIFrameWork::UIManager::Instance(); }
    GameWindow* Window() { return Manager().GetWindow<GameWindow>(GameWindow::Name); }

    // Every board tile at rest and pickable where uncovered, and no flight to the tray.
    bool AllSettled() {
        GameWindow* window = Window();
        if (!window || !window->moveToResultCells.empty()) return false;
        return std::none_of(window->m_Cells.begin(), window->m_Cells.end(), [](const auto& cell) {
            return cell && (!cell->gameObject().activeInHierarchy() ||
                            cell->RectTransform().localPosition() != cell->TargetPosition());
        });
    }

    // The design-space point (origin top left) over the middle of a tile.
    engine::core::Vector2 PointOf(const Cell& cell) {
        const engine::core::Vector2 screen =
            engine::ugui::RectUtility::WorldToScreen(Manager().UICamera(), cell.RectTransform().position());
        const engine::core::Vector2 size = engine::ugui::Screen::size();
        return {screen.x * 1080 / size.x, 1920 - screen.y * 1920 / size.y};
    }
    void TapCell(const Cell& cell) { app.Tap(PointOf(cell)); }

    std::vector<Cell*> Pickable() {
        std::vector<Cell*> tiles;
        for (const auto& cell : Window()->m_Cells)
            if (cell && cell->Interactable() && cell->gameObject().activeInHierarchy()) tiles.push_back(cell.Get());
        return tiles;
    }
    std::vector<int> TrayKinds() {
        std::vector<int> kinds;
        for (const auto& cell : Window()->resultCells) kinds.push_back(cell ? cell->Id() : -1);
        return kinds;
    }
    int InTray(int kind) {
        const std::vector<int> kinds = TrayKinds();
        return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
    }

    // One tap, then every landing. To win: a free tile of the kind the tray holds most of among
    // those a triple can be finished with from the free tiles, else of the kind with most free
    // tiles. To lose: a free tile of the kind the tray holds least of.
    void PlayStep(bool toWin) {
        std::vector<Cell*> tiles = Pickable();
        ASSERT_FALSE(tiles.empty());
        std::map<int, int> free;
        for (Cell* cell : tiles) ++free[cell->Id()];
        auto score = [&](Cell* cell) {
            const int held = InTray(cell->Id()) % 3;
            if (!toWin) return -held;
            const bool completes = held + free[cell->Id()] >= 3;
            return (completes ? 1000 : 0) + held * 100 + free[cell->Id()];
        };
        Cell* chosen = *std::max_element(tiles.begin(), tiles.end(),
                                         [&](Cell* a, Cell* b) { return score(a) < score(b); });
        TapCell(*chosen);
        app.RunUntil([this] { return Window()->moveToResultCells.empty(); }, 3);
    }

    bool Logged(const std::string& fragment) {
        const auto& lines = app.Logs().Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& line) { return line.text.find(fragment) != std::string::npos; });
    }
    // Shown, or asked for while its window class is not there yet.
    bool Asked(const std::string& window) {
        return Manager().IsShowWindow(window) || Logged("allWindows doesn't contains " + window);
    }
    bool Traced(const std::string& event) { return Logged("eventName is: " + event); }

    ResourceCopy resources;
    support::HeadlessApp app;
    std::unique_ptr<engine::toolkit::Root> toolkit;
    engine::ugui::BuiltInUi ui;
    PlayerSettingComponent* settings = nullptr;
    PlayerDataManager* players = nullptr;
    SoundComponent* sound = nullptr;
};

}  // namespace play_window_testing
