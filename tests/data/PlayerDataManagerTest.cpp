/*
 * Drives PlayerDataManager and its accountInfo over two small tables written by the test, and
 * checks the one-second steps, the level settlement, the unlocked tiles and the report events. The
 * fixture puts the settings, config and manager components on one entry object and loads the
 * tables into the config component. A test then sets the level or a stored record through the
 * settings, calls the manager, and looks at the settings, the log or the logEvent calls that the
 * host recorded.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/ConfigManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/CrossAndroid.h"
#include "tests/data/TableFixture.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::LogLevel;
using Events = std::vector<std::pair<std::string, std::string>>;

class Manager : public ::testing::Test {
protected:
    Manager() {
        CrossAndroid::Instance();
        engine::core::GameObject& entry = engine::core::GameObject::Create("Entry");
        settings = &entry.AddComponent<PlayerSettingComponent>(app.Store());
        config = &entry.AddComponent<ConfigManager>();
        manager = &entry.AddComponent<PlayerDataManager>();
        // The files must be written before LoadConfig reads them below. The tests rest on these
        // rows: two share game 7, the first without a theme and the second with theme 3, and row 2
        // lists a 0 and the tile 2 that row 1 already has.
        tables.Write("JourneyConfig", R"({"data":[
            {"id":1,"game":0,"rewardThemeId":1,"tile":[1,2]},
            {"id":2,"game":5,"rewardThemeId":0,"tile":[3,0,2]},
            {"id":3,"game":7,"rewardThemeId":0,"tile":[4]},
            {"id":4,"game":7,"rewardThemeId":3,"tile":[5]}]})");
        tables.Write("InPurchaseConfig", R"({"data":[{"id":4,"productId":"pack_4","price":"1.99"}]})");
        std::string error;
        config->journeyConfigDic = ConfigManager::LoadConfig<XlsxInfo::JourneyConfig>(error);
        config->inPurchaseConfigDic = ConfigManager::LoadConfig<XlsxInfo::InPurchaseConfig>(error);
    }

    void SetLevel(int level) { settings->SaveSetting(PlayerSettingEnum::LevelId, level); }
    // Gives the name and the parameter text of the logEvent calls recorded so far, in call order.
    // Nothing is cleared, so a later call returns the earlier events again.
    Events SentEvents() {
        Events events;
        for (const auto& call : app.Host().CallsTo("logEvent"))
            events.emplace_back(call.arguments[0].AsText(), call.arguments[1].AsText());
        return events;
    }

    // Declared first, so the app is there before the constructor body creates objects and is
    // destroyed after the table folder. The raw pointers below own nothing; the components sit on
    // the entry object.
    support::HeadlessApp app;
    data_testing::TableFolder tables;
    PlayerSettingComponent* settings = nullptr;
    ConfigManager* config = nullptr;
    PlayerDataManager* manager = nullptr;
};

TEST_F(Manager, TicksOncePerSecondOfScaledTimeAfterInitAndDropsTheOvershoot) {
    int ticks = 0;
    manager->AddSecondStep([&] { ++ticks; });
    app.StepFrame(2.0);
    EXPECT_EQ(ticks, 0) << "nothing before InitPlayerData";
    manager->InitPlayerData();
    EXPECT_TRUE(manager->initEnd);
    // 2.5 seconds give one tick, and the 1.5 left over are dropped: had they been kept, the next
    // 0.75 would tick at once. From zero, 0.75 is too little, and 0.25 more makes exactly 1.
    app.StepFrame(2.5);
    EXPECT_EQ(ticks, 1);
    app.StepFrame(0.75);
    EXPECT_EQ(ticks, 1);
    app.StepFrame(0.25);
    EXPECT_EQ(ticks, 2);
}

// The first second records lives and throws, so chest is not reached; the second runs both, which
// gives lives, lives, chest. The steps capture by reference, so clearing fail changes the step
// already added.
TEST_F(Manager, AThrowingStepIsLoggedAndSkipsTheLaterStepsOfThatSecond) {
    std::vector<std::string> ran;
    bool fail = true;
    manager->AddSecondStep([&] {
        ran.push_back("lives");
        if (fail) throw std::runtime_error("lives broke");
    });
    manager->AddSecondStep([&] { ran.push_back("chest"); });
    manager->UpdateBySecond();
    fail = false;
    manager->UpdateBySecond();
    EXPECT_EQ(ran, (std::vector<std::string>{"lives", "lives", "chest"}));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "lives broke"));
}

TEST_F(Manager, ANewDayIsWarnedThroughTheListener) {
    PlayerDataManager::CreateCrossDayListener()->OnCrossDay();
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "oncross day"));
}

// At level 7, row 3 matches but has reward theme 0 and is passed over, so row 4 gives theme 3, and
// the level moves on to 8.
TEST_F(Manager, SettlementAtLevelSevenTakesTheFirstThemedRowOfThatLevel) {
    SetLevel(7);
    manager->accountInfo.ClientSettlement();
    EXPECT_EQ(manager->accountInfo.ThemeId(), 3);
    EXPECT_EQ(manager->accountInfo.CurLevel(), 8);
    manager->accountInfo.ClientSettlement();
    EXPECT_EQ(manager->accountInfo.ThemeId(), 3) << "no themed row at 8: the theme stays";
}

TEST_F(Manager, UnlockedTilesCountOnlyRowsStrictlyBelowTheCurrentLevel) {
    // At level 5 the row of game 5 does not count yet. At 6 its tiles 3, 0, 2 add just the 3,
    // because 0 is skipped and 2 is already in the list. At 8 both rows of game 7 add theirs.
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {}}, {1, {1, 2}}, {5, {1, 2}}, {6, {1, 2, 3}}, {8, {1, 2, 3, 4, 5}}};
    for (const auto& [level, expected] : cases) {
        SetLevel(level);
        EXPECT_EQ(manager->accountInfo.GetUnLockTileIds(), expected) << "level " << level;
    }
}

TEST_F(Manager, ReportsSendTheirEventsInParameterOrderAndStoreTheCounters) {
    SetLevel(3);
    manager->InitPlayerData();
    EXPECT_EQ(settings->ReadSetting<std::string>(PlayerSettingEnum::ReportInfo),
              R"({"inpur_click":0,"inpur_success":0,"open_inpur":0,"qim_photo_fur":0,"qim_photo_furcolor":0,"temp":[]})");
    AccountInfo& account = manager->accountInfo;
    account.OnReport(1);
    // The second argument is an InPurchaseConfig id: row 4 supplies the shop pack_4 and the
    // revenue 1.99. For code 6 the id itself is sent as shopid.
    account.OnReport(2, 4);
    account.OnReport(3);
    account.OnReport(4);
    account.OnReport(5);
    account.OnReport(6, 4);
    // Codes 0 and 7 send no event and change no counter. Id 99 has no row, so that purchase is
    // logged as an error and inpur_success stays at the 1 from id 4.
    account.OnReport(0);
    account.OnReport(7);
    account.OnReport(2, 99);
    EXPECT_EQ(SentEvents(), (Events{
                                {"qim_inpur_click", R"({"level":3,"placement":"1"})"},
                                {"qim_inpur_success", R"({"level":3,"shop":"pack_4","revenue":"1.99","placement":"1"})"},
                                {"qim_open_inpur", R"({"level":3,"placement":"1"})"},
                                {"qim_photo_fur", R"({"level":3,"placement":"1"})"},
                                {"qim_photo_furcolor", R"({"level":3,"placement":"1"})"},
                                {"qim_openinpur_cancel", R"({"level":3,"count":"1","shopid":"4"})"},
                            }));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "InPurchaseConfig has no row of id 99"));
    EXPECT_EQ(settings->ReadSetting<std::string>(PlayerSettingEnum::ReportInfo),
              R"({"inpur_click":1,"inpur_success":1,"open_inpur":1,"qim_photo_fur":1,"qim_photo_furcolor":1,"temp":[1]})");
}

TEST_F(Manager, AStoredCancelCounterCountsOn) {
    settings->SaveSetting(PlayerSettingEnum::ReportInfo, std::string(R"({"temp":[4]})"));
    // Init has to follow the save, as it takes up the stored record, here one with just the temp
    // member. The stored 4 becomes count 5, and id 2 is sent although the table has no such row.
    manager->accountInfo.Init();
    manager->accountInfo.OnReport(6, 2);
    ASSERT_EQ(SentEvents().size(), 1u);
    EXPECT_EQ(SentEvents()[0].second, R"({"level":1,"count":"5","shopid":"2"})");
}

}  // namespace
