/*
 * One long test walks a new player's road: loading, the home screen, the first level, the won
 * window and home again. It taps at real button positions, except that the level is won through
 * the window's own pass routine. Balances are noted before the level and compared afterwards with
 * the level's row in the configuration. Each stage waits for its condition within a time limit
 * before the next one starts, because the screens change over many frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameEntry.h"
#include "app/ProcedureGame.h"
#include "app/ProcedureLoading.h"
#include "app/ProcedureMain.h"
#include "app/UIFrameWork/UIManager.h"
#include "app/UIManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scenes.h"
#include "engine/toolkit/ProgressBar.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/RectUtility.h"
#include "engine/ugui/Screen.h"
#include "meta/MainUI_UIView.h"
#include "play/GameData.h"
#include "play/GameWindow.h"
#include "play/VellomarScene.h"
#include "tests/entry/EntryFixture.h"
#include "ui_bindings/GamePackage.h"

namespace entry_testing {
namespace {

using engine::core::LogLevel;

// The UI manager is used without a check, so this and OverlayShowing may be called only once the
// start-up lookup has found it. The first wait below tests for the main procedure before it calls
// this.
GameMain::MainUI_UIView* ShowingMain() {
    return dynamic_cast<GameMain::MainUI_UIView*>(GameEntry::UIManager()->GetShowingUI("MainUI_UIView"));
}

bool OverlayShowing() { return GameEntry::UIManager()->GetShowingUI("ChangeSceneUI_UIView") != nullptr; }

UIFrameWork::UIBaseWindow* ShownWindow(std::string_view name) {
    auto* windows = engine::core::GameObject::FindObjectOfType<UIFrameWork::UIManager>();
    UIFrameWork::UIBaseWindow* window = windows != nullptr ? windows->GetWindow(name) : nullptr;
    // A window that exists but is in another display state counts as not shown, so waiting on this
    // means waiting until it is really open.
    return window != nullptr && window->DisplayState() == UIFrameWork::DisplayState::Show ? window : nullptr;
}

// The design-space point over the centre of a play-canvas button.
engine::core::Vector2 CentreOf(const engine::ugui::Button& button) {
    engine::core::Vector3 corners[4];
    static_cast<const engine::core::RectTransform&>(button.transform()).GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their mean is the centre, whatever the pivot of
    // the button.
    const engine::core::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    auto* windows = engine::core::GameObject::FindObjectOfType<UIFrameWork::UIManager>();
    // World to screen through the UI camera, then screen to design space, because that is where
    // taps are given.
    const engine::core::Vector2 screen =
        engine::ugui::RectUtility::WorldToScreen(windows != nullptr ? windows->UICamera() : nullptr, centre);
    return engine::ugui::Screen::ToDesign().Apply(screen);
}

// Finds the first button whose name starts with the prefix and whose parents are active too. A
// hidden button with a fitting name is passed over, since a tap could not reach it.
engine::ugui::Button* ActiveButton(const UIFrameWork::UIBaseWindow& window, std::string_view prefix) {
    for (engine::ugui::Button* button : window.gameObject().GetComponentsInChildren<engine::ugui::Button>())
        if (button->gameObject().name().rfind(prefix, 0) == 0 && button->gameObject().activeInHierarchy())
            return button;
    return nullptr;
}

using MainRoadTest = EntryTest;

// A new player's first level, from the start through a won level back to a home that shows the
// winnings, by taps wherever a player would tap.
TEST_F(MainRoadTest, StartToALevelWonAndHomeAgain) {
    // Start: the bar goes to 100, then the main screen.
    float barMax = 0;
    ASSERT_TRUE(App().RunUntil(
        [&barMax] {
            if (GameMain::UIManager* manager = GameEntry::UIManager())
                if (GameMain::BaseUIView* loading = manager->GetShowingUI("LoadingUI_UIView"))
                    if (auto* bar = dynamic_cast<engine::toolkit::ProgressBar*>(
                            loading->GetRootGcom()->GetChild("Progress")))
                        barMax = std::max(barMax, bar->value());
            return Current<ProcedureMain>() != nullptr && ShowingMain() != nullptr;
        },
        20));
    // A little under 100 is accepted, as the bar's value is a float.
    EXPECT_GE(barMax, 99.9f);
    App().StepSeconds(1);
    GameMain::MainUI_UIView* main = ShowingMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetMain()->m_pageController->selectedIndex(), 1);
    EXPECT_EQ(main->GetMain()->m_MainPageCom->m_LevelLock->selectedIndex(), 2);
    const auto& starts = App().Audio().Starts();
    EXPECT_TRUE(std::any_of(starts.begin(), starts.end(),
                            [](const auto& start) { return start.clip && start.clip->name() == "music_home"; }));

    // The balances are copied into plain integers here, since the manager behind this reference
    // changes them when the level is won.
    PlayerDataManager& players = *GameEntry::PlayerDataManager();
    ASSERT_EQ(players.accountInfo.CurLevel(), 1);
    const int coins = players.coinInfo.CoinsNum();
    const int furnitureCoins = players.FurnitureCoinInfo.FCoinsNum();
    EXPECT_EQ(coins, 100);
    EXPECT_EQ(furnitureCoins, 1);
    // The rewards are taken from the table, so a change to level 1's winnings does not break the
    // test.
    const auto& row = GameData::LevelConfigDic().at(1);

    // The level button, through the overlay, into the play scene.
    auto& page = *main->GetMain()->m_MainPageCom;
    // The page has two level buttons, and the tap must go to the one that is shown.
    auto& level = page.m_LevelBtn->IsShown() ? *page.m_LevelBtn : *page.m_LevelBtnLow;
    // Half the size is the centre in the button's own space; LocalToGlobal turns it into the point
    // to tap.
    App().Tap(level.LocalToGlobal(level.size() * 0.5f));
    App().StepFrames(2);
    EXPECT_TRUE(App().Logs().Contains("eventName is: click_level,jsonStr is: {\"level\":1}"));
    EXPECT_TRUE(OverlayShowing());
    // Both conditions are needed: the game procedure may already be current while the overlay
    // still covers the scene.
    ASSERT_TRUE(App().RunUntil([] { return Current<ProcedureGame>() != nullptr && !OverlayShowing(); }, 8));
    EXPECT_NE(engine::core::Scenes::GetSceneByName(VellomarScene::Name), nullptr);

    // The level, played to its win by the window's own pass routine.
    ASSERT_TRUE(App().RunUntil([] { return ShownWindow(GameWindow::Name) != nullptr; }, 5));
    App().StepSeconds(1);
    // Fetched again after the extra second, so the pointer used is the one for the window open
    // now.
    auto* window = dynamic_cast<GameWindow*>(ShownWindow(GameWindow::Name));
    ASSERT_NE(window, nullptr);
    // Stands in for playing the level by hand. The win still arrives over many frames, hence the
    // long limit on the next wait.
    window->OnClickPassLevel();
    ASSERT_TRUE(App().RunUntil([] { return ShownWindow("SuccessWindow") != nullptr; }, 60));

    // Home from the won window.
    engine::ugui::Button* home = ActiveButton(*ShownWindow("SuccessWindow"), "btnHomes_");
    ASSERT_NE(home, nullptr);
    App().Tap(CentreOf(*home));
    ASSERT_TRUE(App().RunUntil([] { return Current<ProcedureMain>() != nullptr; }, 8));
    // The main procedure comes first and its screen later, so the overlay and the screen are
    // waited for separately.
    ASSERT_TRUE(App().RunUntil([] { return !OverlayShowing() && ShowingMain() != nullptr; }, 8));
    // The winnings fly into the bar, which counts up to the new balances.
    ASSERT_TRUE(App().RunUntil([] {
        // The main screen is looked up on each poll and tested for null, because the earlier
        // pointer belongs to the home from before the level.
        GameMain::MainUI_UIView* shown = ShowingMain();
        return shown && !shown->RewardPlaying() && shown->GetMain()->m_EffectCtrl->selectedIndex() == 0;
    }, 8));
    App().StepSeconds(1);

    // The home is rebuilt with the next level and the winnings in the bar.
    EXPECT_EQ(engine::core::Scenes::GetSceneByName(VellomarScene::Name), nullptr);
    EXPECT_EQ(players.accountInfo.CurLevel(), 2);
    // With 100 coins at the start, the new balance must be 100 plus the row's coin reward, added
    // exactly once. The furniture coins follow the same rule from 1.
    EXPECT_EQ(players.coinInfo.CoinsNum(), coins + row.rewardCoin);
    EXPECT_EQ(players.FurnitureCoinInfo.FCoinsNum(), furnitureCoins + row.rewradFlower);
    // The `main` and `page` from before the level are not used again; the bar is read from the
    // screen showing now.
    main = ShowingMain();
    ASSERT_NE(main, nullptr);
    auto& bar = *main->GetMain()->m_BarCom;
    // The text on screen is checked apart from the stored balance, since the bar counts up by
    // itself and could stop short of it.
    EXPECT_EQ(bar.m_Coins->m_title->text(), std::to_string(coins + row.rewardCoin));
    EXPECT_EQ(bar.m_FurnitureCoins->m_title->text(), std::to_string(furnitureCoins + row.rewradFlower));
    EXPECT_EQ(main->GetMain()->m_MainPageCom->m_ActivityBtn->m_title->text(), "10");
    EXPECT_EQ(players.coinInfo.effectCount, 0);
    EXPECT_EQ(players.FurnitureCoinInfo.effectCount, 0);
    EXPECT_FALSE(App().Logs().Contains(LogLevel::Warning, "not installed"));
}

}  // namespace
}  // namespace entry_testing
