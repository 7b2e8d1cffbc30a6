/*
 * Runs the game window in a headless app, with the scene objects it reads built in code. The
 * constructor resets the game data, registers the templates, adds the entry components, builds the
 * rig and the window, and only then wakes the rig. A test sets a level, calls Show and waits with
 * BuildDone or one of the load helpers before it looks at tiles. StageSketch writes stage files
 * for tests that need a board of their own. Game data is static and outlives a test, so it is
 * reset on the way in and on the way out.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ExitGameEventArg.h"
#include "app/UIFrameWork/PlayCanvasRig.h"
#include "app/UIFrameWork/UIManager.h"
#include "data/ConfigManager.h"
#include "data/LanguageDataComponent.h"
#include "data/LocalizationText.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerSettingComponent.h"
#include "data/PlayerSettingEnum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/framework/EventComponent.h"
#include "engine/ugui/BuiltInUi.h"
#include "engine/ugui/Screen.h"
#include "engine/ugui/Text.h"
#include "play/GameData.h"
#include "play/GameWindow.h"
#include "play/LevelFile.h"
#include "play/LevelPoints.h"
#include "play/PlayTemplates.h"
#include "tests/board/BoardFixture.h"
#include "tests/store/TempFolder.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/ResourceCopy.h"

namespace board_testing {

using support::ResourceCopy;

// A stage file of plain tiles (every tile free) and stacks, for boards shaped by a test.
struct StageSketch {
    // Has to exceed the highest layer in tiles and reach the tallest stack: a stack of three needs
    // three layers.
    int layers = 1;
    // (layer, x, y)
    std::vector<std::array<int, 3>> tiles;
    // (x, y, direction, height)
    std::vector<std::array<int, 4>> stacks;
    std::vector<int> spawnGroups;

    // Ids are written as 0 throughout, so a sketch fixes where tiles lie and not which kinds they
    // show.
    nlohmann::json Json() const {
        nlohmann::json stage = {{"level", 1}, {"cellSize", {{"x", 100}, {"y", 100}}}, {"resultCapacity", 7}};
        stage["blockCount"] = layers;
        // Made an array before the loop, so that an empty list is written as [] and not as null;
        // the same goes for the two tile lists.
        stage["blockInfos"] = nlohmann::json::array();
        for (int i = 0; i < layers; ++i) stage["blockInfos"].push_back({{"id", i}, {"direction", 0}});
        stage["cellInfos"] = nlohmann::json::array();
        for (const auto& [layer, x, y] : tiles)
            stage["cellInfos"].push_back({{"id", 0},
                                          {"blockId", layer},
                                          {"key", {{"x", x}, {"y", y}}},
                                          {"isMulti", false},
                                          {"direction", 0}});
        stage["multiCellInfos"] = nlohmann::json::array();
        // One entry stands for a whole stack, and the length of ids is its height: height 3 gives
        // three zeros.
        for (const auto& [x, y, direction, height] : stacks)
            stage["multiCellInfos"].push_back({{"key", {{"x", x}, {"y", y}}},
                                               {"direction", direction},
                                               {"ids", std::vector<int>(static_cast<std::size_t>(height), 0)},
                                               {"multiCellInfos", nlohmann::json::array()}});
        stage["spawnGroups"] = spawnGroups;
        // Counts the plain tiles only; those in stacks are not included.
        stage["cellCount"] = tiles.size();
        return stage;
    }
};

// The play window under the canvas rig, with every scene object it reads, over the player records
// of a fresh store and a copy of the shipped resources. The window is shown by Show.
class GameWindowTest : public ::testing::Test {
public:
    static constexpr float PlayWidth = 1080;
    static constexpr float PlayHeight = 1500;

protected:
    GameWindowTest() : app(Options()), ui(app.App(), app.Input(), app.Layers()) {
        // A test that ran earlier in the same process may have left a daily game or an edited
        // table behind.
        GameData::Reload();
        GameData::IsDaily = false;
        GameData::dailyConfig.reset();
        PlayTemplates::RegisterPlayTemplates();
        BuildEntry();
        rig = UIFrameWork::PlayCanvasRig::Build();
        BuildWindow();
        // The rig wakes once the window hangs under it with its references filled in; the frame
        // after that lets start-up work run.
        rig.Wake();
        app.StepFrames(1);
    }
    ~GameWindowTest() override {
        GameData::IsDaily = false;
        GameData::dailyConfig.reset();
        GameData::Reload();
        // The screen size is static as well, so a test that changed it must not pass it on.
        engine::ugui::Screen::ResetSize();
    }

    static support::HeadlessApp::Options Options() { return {}; }

    void BuildEntry() {
        engine::core::GameObject& object = engine::core::GameObject::Create("Entry");
        events = &object.AddComponent<engine::framework::EventComponent>();
        // Settings write to the app's own store, which is where SetLevel puts the level.
        settings = &object.AddComponent<PlayerSettingComponent>(app.Store());
        object.AddComponent<LanguageDataComponent>();
        config = &object.AddComponent<ConfigManager>();
        std::string error;
        config->journeyConfigDic = ConfigManager::LoadConfig<XlsxInfo::JourneyConfig>(error);
        config->dailyConfigDic = ConfigManager::LoadConfig<XlsxInfo::DailyConfig>(error);
        config->inPurchaseConfigDic = ConfigManager::LoadConfig<XlsxInfo::InPurchaseConfig>(error);
        players = &object.AddComponent<PlayerDataManager>();
        players->propInfo.InitPropInfo();
        // Records how each level ended, in the order the events arrive, so that tests can compare
        // the whole list.
        events->Subscribe(ExitGameEventArg::EventId(), [this](const std::any&, const engine::framework::GameEventArgs& e) {
            // The cast relies on the subscription: arguments delivered under this id are taken to
            // be of this type.
            const auto& exit = static_cast<const ExitGameEventArg&>(e);
            levelEnds.push_back({exit.GameType, exit.IsSuccess});
        });
    }

    // The object belongs to the scene under its parent. Without a size argument it is zero by
    // zero.
    engine::core::RectTransform& Rect(const char* name, engine::core::Transform& parent, engine::core::Vector2 size = {}) {
        engine::core::GameObject& object = engine::core::GameObject::CreateWithRectTransform(name, &parent);
        auto* rect = object.GetComponent<engine::core::RectTransform>();
        rect->SetSizeDelta(size);
        return *rect;
    }
    engine::core::Ref<engine::ugui::Text> TextOf(const char* name, engine::core::Transform& parent) {
        return engine::core::Ref<engine::ugui::Text>(Rect(name, parent).gameObject().AddComponent<engine::ugui::Text>());
    }
    engine::core::Ref<engine::core::GameObject> Object(const char* name, engine::core::Transform& parent) {
        return engine::core::Ref<engine::core::GameObject>(Rect(name, parent).gameObject());
    }

    // Stands in for the references a scene would normally supply. When GameWindow starts to read
    // another object, it has to be added here too, or the reference stays empty.
    void BuildWindow() {
        using engine::core::Ref;
        engine::core::GameObject& object = engine::core::GameObject::CreateWithRectTransform("GameWindow", rig.windows.Get());
        window = Ref<GameWindow>(object.AddComponent<GameWindow>());
        GameWindow& w = *window;
        engine::core::Transform& root = object.transform();
        w.trThemeContent = Ref<engine::core::Transform>(Rect("ThemeContent", root));
        // Only this root and the tray background get a size; the other containers serve as parents
        // and stay at zero.
        engine::core::RectTransform& operate = Rect("OperateRoot", root, {PlayWidth, PlayHeight});
        w.rtfOperateRoot = Ref<engine::core::RectTransform>(operate);
        w.rtfOperateAdjust = Ref<engine::core::RectTransform>(Rect("OperateAdjust", operate));
        // Blocks hang under the adjust node while CellContent hangs directly under the operate
        // root, so moving the adjust node moves the blocks alone.
        w.rtfBlockContent = Ref<engine::core::RectTransform>(Rect("BlockContent", *w.rtfOperateAdjust));
        w.rtfCellContent = Ref<engine::core::RectTransform>(Rect("CellContent", operate));
        w.rtfCellEffect = Ref<engine::core::RectTransform>(Rect("CellEffect", operate));
        w.rtfResultAdjust = Ref<engine::core::RectTransform>(Rect("ResultAdjust", operate));
        w.rtfResultBg = Ref<engine::core::RectTransform>(Rect("ResultBg", *w.rtfResultAdjust, {1000, 180}));
        w.rtfResultContent = Ref<engine::core::RectTransform>(Rect("ResultContent", *w.rtfResultAdjust));
        // Made last under the operate root, which makes it the last sibling and draws it over the
        // others.
        w.rtfCurCellContent = Ref<engine::core::RectTransform>(Rect("CurCellContent", operate));
        engine::core::RectTransform& header = Rect("Header", root);
        w.gaGold = Object("Gold", header);
        // The target is the gold counter itself, not an object of its own.
        w.trGoldTarget = Ref<engine::core::Transform>(w.gaGold->transform());
        w.txtGold = TextOf("txtGold", w.gaGold->transform());
        w.txtCoin = TextOf("txtCoin", header);
        engine::core::GameObject& level = Rect("txtMapLevel", header).gameObject();
        level.AddComponent<engine::ugui::Text>();
        w.txtMapLevel = Ref<LocalizationText>(level.AddComponent<LocalizationText>());
        w.txtDailyDate = TextOf("txtDailyDate", header);
        w.levelPoints = Ref<LevelPoints>(Rect("LevelPoints", header).gameObject().AddComponent<LevelPoints>());
        engine::core::RectTransform& props = Rect("Props", root);
        w.gaUndoInfo = Object("UndoInfo", props);
        w.gaPlaceInfo = Object("PlaceInfo", props);
        w.gaRefreshInfo = Object("RefreshInfo", props);
        w.gaRemindInfo = Object("RemindInfo", props);
        w.txtUndoCount = TextOf("UndoCount", *w.gaUndoInfo->GetComponent<engine::core::RectTransform>());
        w.txtPlaceCount = TextOf("PlaceCount", *w.gaPlaceInfo->GetComponent<engine::core::RectTransform>());
        w.txtRefreshCount = TextOf("RefreshCount", *w.gaRefreshInfo->GetComponent<engine::core::RectTransform>());
        w.txtRemindCount = TextOf("RemindCount", *w.gaRemindInfo->GetComponent<engine::core::RectTransform>());
        w.gaLackUndo = Object("LackUndo", props);
        w.gaLackPlace = Object("LackPlace", props);
        w.gaLackRefresh = Object("LackRefresh", props);
        w.gaLackRemind = Object("LackRemind", props);
    }

    // Call it before Show, so that the window starts on this level.
    void SetLevel(int level) { settings->SaveSetting(PlayerSettingEnum::LevelId, level); }

    void Show() { rig.manager->ShowWindow(GameWindow::Name); }

    // Steps until the build has run its completion (LoadLevel), at most 2 s.
    bool BuildDone() {
        // Two signs count: the first stage's entry is still waiting to be invoked, or tiles are
        // already active because the entry has begun.
        return app.RunUntil([this] { return window->IsInvoking("PlayMoveIn") || EntryStarted(); }, 2);
    }
    std::string Logged() const {
        std::string all;
        // The cast is needed because Logs is not a const method; the lines are only read.
        for (const auto& line : const_cast<support::HeadlessApp&>(app).Logs().Lines()) all += line.text + "\n";
        return all;
    }
    // A load with its own completion flag, so an earlier board's pending entry cannot answer for it.
    bool Load(const std::function<void(std::function<void()>)>& start) {
        // The flag lives in this call and belongs to this load alone.
        bool done = false;
        start([this, &done] {
            // Flag and LoadLevel belong to the same callback, so once RunUntil sees the flag, the
            // board has been handed over as well.
            done = true;
            window->LoadLevel();
        });
        return app.RunUntil([&done] { return done; }, 2);
    }
    // The index counts from zero: LoadStage(7, 1, 0.4f) opens the stage written as 702.
    bool LoadStage(int level, int index, float duration) {
        return Load([&](std::function<void()> completion) {
            window->ProLoadLevel(level, index, std::move(completion), duration);
        });
    }
    bool LoadCurrent() {
        return Load([&](std::function<void()> completion) { window->ProLoadLevel(std::move(completion), -1); });
    }
    // Tiles are built inactive and switched on when the entry starts, so one active tile is
    // enough. Empty slots are skipped, and a board without tiles gives false.
    bool EntryStarted() const {
        return std::any_of(window->m_Cells.begin(), window->m_Cells.end(),
                           [](const auto& cell) { return cell && cell->gameObject().activeSelf(); });
    }
    // Build, the 1 s wait and every flight.
    void PlayThroughEntry() {
        // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for
        // the failure itself.
        ASSERT_TRUE(BuildDone());
        app.StepSeconds(1.05);
        // Covers the longest entry timed in the entry tests, where the top of a stack of three is
        // done after 1.44 s.
        app.StepSeconds(2.0);
    }

    // Keeps the window's own order, which the gold tests rely on, and leaves out empty slots.
    std::vector<Cell*> Tiles() const {
        std::vector<Cell*> tiles;
        for (const auto& cell : window->m_Cells)
            if (cell) tiles.push_back(cell.Get());
        return tiles;
    }

    // Independent of the window: a higher-layer tile at most one half cell away on each axis.
    bool CoveredOnBoard(const Cell& cell) const {
        for (const Cell* other : Tiles()) {
            // Tiles on the same or a lower layer cannot cover, and this also skips the tile
            // itself.
            if (other->BlockId() <= cell.BlockId()) continue;
            // A tile at (1, 1) covers (0, 0) from a higher layer but not (-2, 0), which is three
            // half cells away in x.
            if (std::abs(other->Key().x - cell.Key().x) <= 1 && std::abs(other->Key().y - cell.Key().y) <= 1)
                return true;
        }
        return false;
    }

    struct LevelEnd {
        int gameType;
        bool isSuccess;
        // Lets a test compare the whole list of endings with EXPECT_EQ.
        friend bool operator==(const LevelEnd&, const LevelEnd&) = default;
    };

    // Stands before the app so that the copy exists when the app starts and outlives it at the
    // end.
    ResourceCopy resources;
    support::HeadlessApp app;
    engine::ugui::BuiltInUi ui;
    UIFrameWork::PlayCanvasRig rig;
    engine::core::Ref<GameWindow> window;
    // The four component pointers are borrowed from the Entry object and are null until BuildEntry
    // has run.
    engine::framework::EventComponent* events = nullptr;
    PlayerSettingComponent* settings = nullptr;
    ConfigManager* config = nullptr;
    PlayerDataManager* players = nullptr;
    std::vector<LevelEnd> levelEnds;
};

}  // namespace board_testing
