#pragma once

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ConfigManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/framework/EventComponent.h"
#include "platform/CrossAndroid.h"
#include "platform/PlatformController.h"
#include "tests/data/TableFixture.h"
#include "tests/support/HeadlessApp.h"

namespace data_testing {

// 2026-01-01 00:00:00 UTC.
constexpr std::int64_t newYear = 1767225600;

// What the home screens were asked to show, in order: "tip:<text>", "ready", "effect", "openbox",
// "dailybox:<box>:<card>".
class RecordingScreens final : public PlayerDataScreens {
public:
    explicit RecordingScreens(std::vector<std::string>& calls) : calls(calls) {}
    void Tip(std::string_view text) override { calls.push_back("tip:" + std::string(text)); }
    void MainReadyForShow() override { calls.emplace_back("ready"); }
    void MainShowGetEffect() override { calls.emplace_back("effect"); }
    void OpenOpenBox() override { calls.emplace_back("openbox"); }
    void OpenDailyBox(int boxindex, int cardId) override {
        calls.push_back("dailybox:" + std::to_string(boxindex) + ":" + std::to_string(cardId));
    }

private:
    std::vector<std::string>& calls;
};

inline support::HeadlessApp::Options StartingAt(std::int64_t utcSeconds) {
    support::HeadlessApp::Options options;
    options.startUtcMillis = utcSeconds * 1000;
    return options;
}

// The player records over the shipped tables (a copy, to edit per test) on one entry object, with
// the screens recorded and notifications going to the scripted host. The clock starts at
// startSeconds and is moved by hand with At.
class PlayerRecordsTest : public ::testing::Test {
protected:
    explicit PlayerRecordsTest(std::int64_t startSeconds = newYear) : app(StartingAt(startSeconds)) {
        CrossAndroid::Instance();
        PlatformController::Init();
        PlayerDataScreens::Install(std::make_unique<RecordingScreens>(screenCalls));
        BuildEntry(app.Store());
    }
    ~PlayerRecordsTest() override { PlayerDataScreens::Uninstall(); }

    // The entry object's components over the store, the tables loaded afresh from the folder.
    void BuildEntry(engine::store::PreferenceStore& store) {
        engine::core::GameObject& object = engine::core::GameObject::Create("Entry");
        entry = &object;
        events = &object.AddComponent<engine::framework::EventComponent>();
        settings = &object.AddComponent<PlayerSettingComponent>(store);
        object.AddComponent<LanguageDataComponent>();
        config = &object.AddComponent<ConfigManager>();
        LoadTables();
        manager = &object.AddComponent<PlayerDataManager>();
    }
    // Drops the entry object, as the end of the app does; BuildEntry starts it again.
    void DropEntry() {
        engine::core::Object::DestroyImmediate(*entry);
        entry = nullptr;
    }
    void LoadTables() {
        std::string error;
        config->mainUIChestRewardsInfoDic = ConfigManager::LoadConfig<XlsxInfo::MainUIChestRewardsInfo>(error);
        config->dailyConfigDic = ConfigManager::LoadConfig<XlsxInfo::DailyConfig>(error);
        config->dailyBoxInfoDic = ConfigManager::LoadConfig<XlsxInfo::DailyBoxInfo>(error);
        config->dailyLotteryInfoDic = ConfigManager::LoadConfig<XlsxInfo::DailyLotteryInfo>(error);
        config->journeyConfigDic = ConfigManager::LoadConfig<XlsxInfo::JourneyConfig>(error);
        config->inPurchaseConfigDic = ConfigManager::LoadConfig<XlsxInfo::InPurchaseConfig>(error);
    }

    void At(std::int64_t utcSeconds) { app.Clock().Set(utcSeconds * 1000); }
    std::int64_t Now() { return app.Clock().NowUtcMillis() / 1000; }

    template <class T>
    T Read(PlayerSettingEnum key) {
        return settings->ReadSetting<T>(key);
    }
    std::string Text(PlayerSettingEnum key) { return settings->ReadSetting<std::string>(key); }
    void Store(PlayerSettingEnum key, const PlayerSettingComponent::Value& value) { settings->SaveSetting(key, value); }

    int LogCount(engine::core::LogLevel level, std::string_view fragment) {
        int count = 0;
        for (const auto& line : app.Logs().Lines())
            if (line.level == level && line.text.find(fragment) != std::string::npos) ++count;
        return count;
    }

    // Counts the deliveries of one event id from now on.
    int& CountEvents(int id) {
        eventCounts.push_back(std::make_unique<int>(0));
        int& count = *eventCounts.back();
        events->Subscribe(id, [&count](const std::any&, const engine::framework::GameEventArgs&) { ++count; });
        return count;
    }

    support::HeadlessApp app;
    TableFolder tables{true};
    std::vector<std::string> screenCalls;
    engine::core::GameObject* entry = nullptr;
    engine::framework::EventComponent* events = nullptr;
    PlayerSettingComponent* settings = nullptr;
    ConfigManager* config = nullptr;
    PlayerDataManager* manager = nullptr;

private:
    std::vector<std::unique_ptr<int>> eventCounts;
};

}  // namespace data_testing
