/*
 * Sets up the surroundings for the window tests and takes them down again. The constructor
 * installs the process-wide services, puts the data components on one entry object, loads the
 * tables, then builds the windows and wakes the rig. Tests act through SetLevel and Manager and
 * read the outcome through Level, Coins, WasSent and levelEnds. The tables are already loaded when
 * a test body starts, so an edit to `resources` takes effect only after another LoadTables.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ExitGameEventArg.h"
#include "app/GamePlatformServices.h"
#include "app/UIFrameWork/PlayCanvasRig.h"
#include "app/UIFrameWork/UIManager.h"
#include "data/ConfigManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerSettingComponent.h"
#include "data/PlayerSettingEnum.h"
#include "data/PrefsData.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/framework/EventComponent.h"
#include "engine/ugui/BuiltInUi.h"
#include "engine/ugui/Screen.h"
#include "platform/CrossAndroid.h"
#include "platform/GameServices.h"
#include "play/DailyChallengeSuccessWindow.h"
#include "play/GameData.h"
#include "play/OpenJourneyBoxWindow.h"
#include "play/OpenLevelBoxWindow.h"
#include "play/PopupLayouts.h"
#include "play/RateUsWindow.h"
#include "play/SuccessWindow.h"
#include "tests/board/GameWindowFixture.h"
#include "tests/support/HeadlessApp.h"

namespace wins_testing {

// The won, box and rating windows as the play scene builds them, under the canvas rig, over the
// player records of a fresh store and a copy of the shipped resources that a test may edit before
// it shows a window. Analytics and adverts go to the scripted host.
class WinsTest : public ::testing::Test {
protected:
    // The order is a chain of needs: services and store come before the components that work on
    // them, ConfigManager before LoadTables, which writes into it, and the player records after
    // the tables.
    WinsTest() : ui(app.App(), app.Input(), app.Layers()) {
        GameServices::Install(std::make_unique<GamePlatformServices>());
        PrefsData::Bind(app.Store());
        CrossAndroid::Instance();
        GameData::Reload();
        // These are statics and would carry over from a test that ran earlier in the same process,
        // so they are set here as well as in the destructor.
        GameData::IsDaily = false;
        GameData::dailyConfig.reset();
        engine::core::GameObject& entry = engine::core::GameObject::Create("Entry");
        events = &entry.AddComponent<engine::framework::EventComponent>();
        settings = &entry.AddComponent<PlayerSettingComponent>(app.Store());
        entry.AddComponent<LanguageDataComponent>();
        config = &entry.AddComponent<ConfigManager>();
        LoadTables();
        players = &entry.AddComponent<PlayerDataManager>();
        players->propInfo.InitPropInfo();
        // The handler captures `this` and notes each exit event as a pair, so a test can check
        // both how many were sent and what they said.
        events->Subscribe(ExitGameEventArg::EventId(), [this](const std::any&, const engine::framework::GameEventArgs& e) {
            const auto& exit = static_cast<const ExitGameEventArg&>(e);
            levelEnds.emplace_back(exit.GameType, exit.IsSuccess);
        });
        rig = UIFrameWork::PlayCanvasRig::Build();
        engine::core::Transform& windows = *rig.windows;
        success = engine::core::Ref<SuccessWindow>(
            *PopupLayouts::BuildSuccessWindow(windows).GetComponent<SuccessWindow>());
        daily = engine::core::Ref<DailyChallengeSuccessWindow>(
            *PopupLayouts::BuildDailyChallengeSuccessWindow(windows).GetComponent<DailyChallengeSuccessWindow>());
        levelBox = engine::core::Ref<OpenLevelBoxWindow>(
            *PopupLayouts::BuildOpenLevelBoxWindow(windows).GetComponent<OpenLevelBoxWindow>());
        journeyBox = engine::core::Ref<OpenJourneyBoxWindow>(
            *PopupLayouts::BuildOpenJourneyBoxWindow(windows).GetComponent<OpenJourneyBoxWindow>());
        rateUs = engine::core::Ref<RateUsWindow>(*PopupLayouts::BuildRateUsWindow(windows).GetComponent<RateUsWindow>());
        // Woken only once all five windows hang under the rig, and followed by one frame before
        // the test body begins.
        rig.Wake();
        app.StepFrames(1);
    }
    // The body runs before the members are destroyed, so the app, its store and the copied
    // resources still exist while the statics that refer to them are reset.
    ~WinsTest() override {
        GameData::IsDaily = false;
        GameData::dailyConfig.reset();
        GameData::Reload();
        GameServices::Install(nullptr);
        PrefsData::Unbind();
        engine::ugui::Screen::ResetSize();
    }

    // The tables as a test edited them, read afresh.
    void LoadTables() {
        // GameData rereads its own tables; the journey and purchase tables are held by the
        // ConfigManager component and have to be replaced separately.
        GameData::Reload();
        std::string error;
        config->journeyConfigDic = ConfigManager::LoadConfig<XlsxInfo::JourneyConfig>(error);
        config->inPurchaseConfigDic = ConfigManager::LoadConfig<XlsxInfo::InPurchaseConfig>(error);
    }
    // Writes through the settings component, while Level reads through the player records, so a
    // test sees the level the way the game does.
    void SetLevel(int level) { settings->SaveSetting(PlayerSettingEnum::LevelId, level); }
    int Level() const { return players->accountInfo.CurLevel(); }
    int Coins() const { return players->coinInfo.CoinsNum(); }
    UIFrameWork::UIManager& Manager() { return *rig.manager; }

    // The analytics events sent, name and parameters.
    std::vector<std::pair<std::string, std::string>> Sent() const {
        std::vector<std::pair<std::string, std::string>> sent;
        // The cast is needed because Host is not callable on a const app; the calls are only read
        // here.
        for (const auto& call : const_cast<support::HeadlessApp&>(app).Host().CallsTo("logEvent"))
            sent.emplace_back(call.arguments.at(0).AsText(), call.arguments.at(1).AsText());
        return sent;
    }
    // The parameters are compared as text, so key order and spacing must match exactly.
    bool WasSent(const std::string& name, const std::string& json) const {
        for (const auto& [sentName, sentJson] : Sent())
            if (sentName == name && sentJson == json) return true;
        return false;
    }

    // Declaration order is construction order: the resource copy comes before the app and outlives
    // it, and `ui` is built from the app above it.
    board_testing::ResourceCopy resources;
    support::HeadlessApp app;
    engine::ugui::BuiltInUi ui;
    UIFrameWork::PlayCanvasRig rig;
    engine::framework::EventComponent* events = nullptr;
    PlayerSettingComponent* settings = nullptr;
    ConfigManager* config = nullptr;
    PlayerDataManager* players = nullptr;
    engine::core::Ref<SuccessWindow> success;
    engine::core::Ref<DailyChallengeSuccessWindow> daily;
    engine::core::Ref<OpenLevelBoxWindow> levelBox;
    engine::core::Ref<OpenJourneyBoxWindow> journeyBox;
    engine::core::Ref<RateUsWindow> rateUs;
    // Game type and success of each exit event, in the order they were sent. A test with two parts
    // clears it in between.
    std::vector<std::pair<int, bool>> levelEnds;
};

}  // namespace wins_testing
