/*
 * Drives the headless game from its home screen into a level and back, checking which procedure is
 * current, whether the play scene is loaded and which screens show. Each test reaches home with
 * RunToMain, changes player settings where it needs to, fires level-start or level-end events, and
 * then steps frames before looking at the result. The parameterised table covers what events do
 * when fired at home, while the SwitchTest cases follow the order of steps inside one switch.
 * Settings have to be saved before the event that depends on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/ExitGameEventArg.h"
#include "app/GameEntry.h"
#include "app/LevelGameEventArg.h"
#include "app/ProcedureGame.h"
#include "app/ProcedureMain.h"
#include "app/UIManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerSettingComponent.h"
#include "data/PlayerSettingEnum.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/framework/EventComponent.h"
#include "play/GameData.h"
#include "play/VellomarScene.h"
#include "platform/AdHelper.h"
#include "tests/entry/EntryFixture.h"

namespace entry_testing {
namespace {

using engine::core::LogLevel;
using engine::core::Scenes;

// The screen that covers a procedure change. Tests wait for it to appear and to leave, because the
// switch is not finished while it still shows.
constexpr const char* Overlay = "ChangeSceneUI_UIView";

void SetSetting(PlayerSettingEnum key, int value) { GameEntry::PlayerSettingComponent()->SaveSetting(key, value); }

// Reads the current level when called, so a case that wants another level must save LevelId
// beforehand, in its prepare step.
void StartLevel() {
    GameEntry::Event()->Fire({}, LevelGameEventArg::Create(GameEntry::PlayerDataManager()->accountInfo.CurLevel()));
}

bool Showing(const char* screen) { return GameEntry::UIManager()->GetShowingUI(screen) != nullptr; }

// One row of the home table. A null prepare is skipped, but fire is called without a check and so
// must be set. A null logged means that no log text is required.
struct ProcedureCase {
    const char* name;
    // At home, before the events.
    std::function<void()> prepare;
    // Fired in one frame.
    std::function<void()> fire;
    // True expects the game procedure with the play scene loaded. False expects home untouched:
    // main screen up, no play scene and no overlay.
    bool switches;
    // A fragment the log must hold.
    const char* logged;
};

class HomeProcedureTest : public EntryTest, public ::testing::WithParamInterface<ProcedureCase> {};

// The table row NoLivesStaysHome fires the same start but checks only that home stays. This test
// adds the window that opens in place of the level.
TEST_F(EntryTest, ALevelStartWithNoLivesOpensTheLivesWindowInstead) {
    ASSERT_TRUE(RunToMain());
    App().StepSeconds(0.5);
    SetSetting(PlayerSettingEnum::Lives, 0);
    StartLevel();
    App().StepSeconds(1);
    EXPECT_TRUE(Showing("LivesBuyingWin_UIView"));
    EXPECT_NE(Current<ProcedureMain>(), nullptr);
    EXPECT_EQ(Scenes::GetSceneByName(VellomarScene::Name), nullptr);
}

// The log is cleared after prepare, so the log checks see only what the fired events caused. The
// four seconds have to cover a whole switch, overlay included, for the rows that do switch.
TEST_P(HomeProcedureTest, HandlesTheLevelEventsAtHome) {
    ASSERT_TRUE(RunToMain());
    App().StepSeconds(0.5);
    const ProcedureCase& c = GetParam();
    if (c.prepare) c.prepare();
    App().Logs().Clear();
    c.fire();
    App().StepSeconds(4);

    if (c.switches) {
        EXPECT_NE(Current<ProcedureGame>(), nullptr);
        EXPECT_NE(Scenes::GetSceneByName(VellomarScene::Name), nullptr);
        // A switch that ran twice would try to load the play scene a second time, so this error
        // must be absent even when two starts were fired.
        EXPECT_FALSE(App().Logs().Contains(LogLevel::Error, "already loaded"));
    } else {
        EXPECT_NE(Current<ProcedureMain>(), nullptr);
        EXPECT_EQ(Scenes::GetSceneByName(VellomarScene::Name), nullptr);
        EXPECT_FALSE(Showing(Overlay));
        EXPECT_TRUE(Showing("MainUI_UIView"));
    }
    if (c.logged != nullptr) {
        EXPECT_TRUE(App().Logs().Contains(c.logged)) << c.logged;
    }
}

// The level rows test both sides of the table's end: with 100 configured levels, level 100 starts
// and level 101 stays at home. The lives rows do the same for zero lives with and without
// unlimited time.
const ProcedureCase homeCases[] = {
    {"LevelButton", nullptr, StartLevel, true, nullptr},
    {"NoLivesStaysHome", [] { SetSetting(PlayerSettingEnum::Lives, 0); }, StartLevel, false, nullptr},
    {"UnlimitedLivesWithNoneLeftStarts",
     [] {
         // The count stays at 0, so only the unlimited time added next can let this start through.
         SetSetting(PlayerSettingEnum::Lives, 0);
         GameEntry::PlayerDataManager()->infinity.AddInfinityTime(86400000);
     },
     StartLevel, true, nullptr},
    {"LevelOneBeyondTheTableToastsComingSoon",
     [] { SetSetting(PlayerSettingEnum::LevelId, static_cast<int>(GameData::LevelConfigDic().size()) + 1); },
     StartLevel, false, nullptr},
    {"LastLevelOfTheTableStarts",
     [] { SetSetting(PlayerSettingEnum::LevelId, static_cast<int>(GameData::LevelConfigDic().size())); },
     StartLevel, true, nullptr},
    {"TwoLevelStartsInOneFrameSwitchOnce", nullptr,
     [] {
         // No frame runs between the two calls, so the second start meets a switch that the first
         // has asked for but not finished. The log line shows that it was turned down.
         StartLevel();
         StartLevel();
     },
     true, "a level is already starting"},
    {"LevelEndAtHomeChangesNothing", nullptr,
     [] { GameEntry::Event()->Fire({}, ExitGameEventArg::Create(0, true)); }, false, nullptr},
};

// The row name becomes part of the test name, so GoogleTest needs it to be unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Procedures, HomeProcedureTest, ::testing::ValuesIn(homeCases),
                         [](const auto& info) { return std::string(info.param.name); });

using SwitchTest = EntryTest;

TEST_F(SwitchTest, ComingSoonShowsTheLocalisedToastOnly) {
    ASSERT_TRUE(RunToMain());
    // One past the last configured level, the first value that has no level to load.
    SetSetting(PlayerSettingEnum::LevelId, static_cast<int>(GameData::LevelConfigDic().size()) + 1);
    StartLevel();
    App().StepSeconds(0.5);
    ASSERT_TRUE(Showing("TipUI_UIView"));
    const GameMain::BaseUIView* toast = GameEntry::UIManager()->GetShowingUI("TipUI_UIView");
    // Looks for the finished sentence in the toast's tree, so a raw localisation key on screen
    // would fail.
    EXPECT_NE(FindText(*toast->GetRootGcom(), "More levels coming soon!"), nullptr);
    EXPECT_FALSE(Showing(Overlay));
}

// Pins the order of a switch: overlay up, scene loaded, procedure changed, overlay gone.
TEST_F(SwitchTest, ChangesProcedureOnlyOnceTheSceneHasLoadedAndTheOverlayLeavesAfter) {
    ASSERT_TRUE(RunToMain());
    StartLevel();
    ASSERT_TRUE(App().RunUntil([] { return Showing(Overlay); }, 1));
    // RunUntil stops as soon as the condition holds, so the checks that follow look at the moment
    // of the change itself. Stepping a fixed time here could miss the overlay.
    ASSERT_TRUE(App().RunUntil([] { return Current<ProcedureGame>() != nullptr; }, 5));
    EXPECT_NE(Scenes::GetSceneByName(VellomarScene::Name), nullptr);
    // The overlay is still up in the frame of the change; it leaves afterwards.
    EXPECT_TRUE(Showing(Overlay));
    EXPECT_TRUE(App().RunUntil([] { return !Showing(Overlay); }, 5));
    EXPECT_FALSE(Showing("MainUI_UIView"));
}

TEST_F(SwitchTest, AFailedLoadBuildsTheHomeAgainAndTheOverlayLeaves) {
    ASSERT_TRUE(RunToMain());
    // A scene of that name already stands, so the load is refused.
    Scenes::Register(VellomarScene::Name, [](engine::core::Scene&) {});
    ASSERT_NE(Scenes::LoadAdditive(VellomarScene::Name), nullptr);
    App().StepFrames(1);
    App().Logs().Clear();
    StartLevel();
    App().StepSeconds(5);

    EXPECT_TRUE(App().Logs().Contains(LogLevel::Error, "the scene Vellomar could not be loaded"));
    EXPECT_NE(Current<ProcedureMain>(), nullptr);
    EXPECT_TRUE(Showing("MainUI_UIView"));
    EXPECT_FALSE(Showing(Overlay));
    // The switch is over: a later level start is heard again.
    App().Logs().Clear();
    // If the failed switch had left its busy state set, this start would be refused with the
    // message checked below.
    StartLevel();
    App().StepFrames(2);
    EXPECT_FALSE(App().Logs().Contains("a level is already starting"));
    // Puts the real scene builder back in place of the empty one registered above.
    VellomarScene::Register();
}

TEST_F(SwitchTest, TwoLevelEndsInOneFrameGoHomeOnce) {
    ASSERT_TRUE(RunToMain());
    StartLevel();
    // Waits for the overlay to go as well, so the level ends arrive after the first switch is
    // completely over.
    ASSERT_TRUE(App().RunUntil([] { return Current<ProcedureGame>() != nullptr && !Showing(Overlay); }, 8));
    GameEntry::Event()->Fire({}, ExitGameEventArg::Create(0, false));
    GameEntry::Event()->Fire({}, ExitGameEventArg::Create(0, false));
    App().StepFrames(1);
    EXPECT_TRUE(App().Logs().Contains(LogLevel::Warning, "the level is already ending"));
    ASSERT_TRUE(App().RunUntil([] { return Current<ProcedureMain>() != nullptr; }, 5));
    EXPECT_EQ(Scenes::GetSceneByName(VellomarScene::Name), nullptr);
    EXPECT_TRUE(Showing("MainUI_UIView"));
    EXPECT_TRUE(App().RunUntil([] { return !Showing(Overlay); }, 5));
}

TEST_F(SwitchTest, TheExitAdvertPlaysOnlyWhenArmedAndOnlyOnceTheOverlayHasGone) {
    for (const bool armed : {false, true}) {
        SCOPED_TRACE(armed ? "armed" : "not armed");
        // Destroys the old app before the next is built. Assigning directly would construct the
        // new one while the old still existed.
        app.reset();
        app = std::make_unique<support::HeadlessApp>(GameOptions());
        ASSERT_TRUE(RunToMain());
        StartLevel();
        ASSERT_TRUE(App().RunUntil([] { return Current<ProcedureGame>() != nullptr && !Showing(Overlay); }, 8));
        AdHelper::SetCanPlayExitGameAd(armed);
        App().Logs().Clear();
        GameEntry::Event()->Fire({}, ExitGameEventArg::Create(0, true));
        ASSERT_TRUE(App().RunUntil([] { return Current<ProcedureMain>() != nullptr; }, 5));
        // Home is already current here, yet the advert must not have been requested, armed or not.
        EXPECT_FALSE(App().Logs().Contains("ShowInterstitialAd:"));
        ASSERT_TRUE(App().RunUntil([] { return !Showing(Overlay); }, 5));
        App().StepFrames(2);
        EXPECT_EQ(App().Logs().Contains("ShowInterstitialAd:"), armed);
        // Holds in both passes, so an armed exit uses up the flag and the next exit plays no
        // advert unless it is armed again.
        EXPECT_FALSE(AdHelper::CanPlayExitGameAd());
    }
}

}  // namespace
}  // namespace entry_testing
