/*
 * Checks that the main screen reflects the player's level, coins, chest and purchases, and that
 * its buttons lead where they should. State is mostly written into the settings or player records
 * before the screen opens, because opening is when it is read; ReopenMain closes the screen first
 * so that each case gets a fresh reading. Changes made while it shows arrive through events and
 * are looked at after stepping frames. Bars and flying gains need stepped time as well, so a value
 * read straight after a call may be an earlier one than after a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FlowerChangeEventArg.h"
#include "app/LevelGameEventArg.h"
#include "app/MainUIChestBarValueChangeEventArg.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/ProgressBar.h"
#include "engine/toolkit/TextField.h"
#include "meta/TipUI_UIView.h"
#include "tests/main/MainFixture.h"

namespace {

using engine::core::LogLevel;
using GameMain::MainUI_UIView;

class MainScreen : public main_test::MainTest {
protected:
    // The shaders of the button's image children; the plain shader reads as "".
    static std::vector<std::string> Shaders(engine::toolkit::Button& button) {
        // Only direct children count; an image inside a nested component is not listed.
        std::vector<std::string> shaders;
        for (int i = 0; i < button.numChildren(); ++i)
            if (auto* image = dynamic_cast<engine::toolkit::Image*>(&button.GetChildAt(i)))
                shaders.push_back(image->shader());
        return shaders;
    }
    // As long as the button's own shader list, so equality means that each image carries the
    // shader. A button without images would compare equal to anything, which is why the glow test
    // first asserts that there are some.
    static std::vector<std::string> AllOf(engine::toolkit::Button& button, const std::string& shader) {
        return std::vector<std::string>(Shaders(button).size(), shader);
    }
    // Read from the label and not from the player record, as the two differ while gained coins are
    // still waiting to fly in.
    std::string BarFurnitureCoins(MainUI_UIView& view) {
        return Root(view).m_BarCom->m_FurnitureCoins->m_title->text();
    }
    engine::toolkit::ProgressBar& ChestBar(MainUI_UIView& view) { return *view.activityCom->m_ChestProgressBar; }
};

TEST_F(MainScreen, TheLevelLockFollowsTheCurrentLevel) {
    struct Case {
        int level;
        int index;
    };
    // The levels stand on both sides of each change: 1 and 2 show page 2, 3 to 10 page 3, 11 and
    // 12 page 1, and 13 onwards page 0.
    for (const Case& c : std::vector<Case>{{1, 2}, {2, 2}, {3, 3}, {10, 3}, {11, 1}, {12, 1}, {13, 0}, {40, 0}}) {
        settings->SaveSetting(PlayerSettingEnum::LevelId, c.level);
        MainUI_UIView* view = ReopenMain();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(MainPage(*view).m_LevelLock->selectedIndex(), c.index) << "level " << c.level;
    }
}

TEST_F(MainScreen, FiveFurnitureCoinsMoveTheGlowFromTheLevelButtonsToThePlaceButton) {
    struct Case {
        int coins;
        bool placeGlows;
    };
    // Four and five are the two sides of the limit. The glow is in one place at a time, so each
    // case checks both the buttons that have it and those that must have lost it.
    for (const Case& c : std::vector<Case>{{4, false}, {5, true}}) {
        settings->SaveSetting(PlayerSettingEnum::FurnitureCoins, c.coins);
        MainUI_UIView* view = ReopenMain();
        ASSERT_NE(view, nullptr);
        auto& page = MainPage(*view);
        const std::string level = c.placeGlows ? "" : "Toolkit/ShineLevel";
        const std::string place = c.placeGlows ? "Toolkit/Shine" : "";
        ASSERT_FALSE(Shaders(*page.m_LevelBtn).empty());
        ASSERT_FALSE(Shaders(*page.m_PlaceBtn).empty());
        EXPECT_EQ(Shaders(*page.m_LevelBtn), AllOf(*page.m_LevelBtn, level)) << c.coins;
        EXPECT_EQ(Shaders(*page.m_LevelBtnLow), AllOf(*page.m_LevelBtnLow, level)) << c.coins;
        EXPECT_EQ(Shaders(*page.m_PlaceBtn), AllOf(*page.m_PlaceBtn, place)) << c.coins;
    }
}

TEST_F(MainScreen, AFurnitureCoinGainedWhileShowingMovesTheGlow) {
    settings->SaveSetting(PlayerSettingEnum::FurnitureCoins, 4);
    MainUI_UIView* view = OpenMain();
    ASSERT_NE(view, nullptr);
    auto& place = *MainPage(*view).m_PlaceBtn;
    ASSERT_EQ(Shaders(place), AllOf(place, ""));
    // Takes the balance from 4 to 5, just over the limit, without opening the screen again; the
    // next frame must already show it.
    player->FurnitureCoinInfo.AddFCoins(1);
    app.StepFrames(1);
    EXPECT_EQ(Shaders(place), AllOf(place, "Toolkit/Shine"));
}

TEST_F(MainScreen, ReadyForShowPicksThePageForTheGains) {
    struct Case {
        const char* name;
        int level;
        // Coins already in the balance but not yet shown to the player; the bar leaves them out,
        // so 10 with 3 pending reads 7.
        int furniturePending;
        int chestBanked;
        int page;
    };
    // The first box of the chest table needs 10 blocks.
    const std::vector<Case> cases = {
        {"furniture coins waiting after level 1", 2, 3, 0, MainUI_UIView::MainPage},
        {"furniture coins waiting from level 3", 3, 3, 0, MainUI_UIView::PlacePage},
        {"furniture coins waiting but the box can be finished", 3, 3, 10, MainUI_UIView::MainPage},
        {"nothing waiting", 5, 0, 0, MainUI_UIView::MainPage},
    };
    for (const Case& c : cases) {
        settings->SaveSetting(PlayerSettingEnum::LevelId, c.level);
        settings->SaveSetting(PlayerSettingEnum::FurnitureCoins, 10);
        player->FurnitureCoinInfo.effectCount = c.furniturePending;
        ASSERT_TRUE(player->mainUIChestInfo.chestUtil);
        // Written in every pass, or the 10 blocks of the third case would still be there in the
        // fourth.
        player->mainUIChestInfo.chestUtil->curGetCount = c.chestBanked;
        MainUI_UIView* view = ReopenMain();
        ASSERT_NE(view, nullptr);
        view->ReadyForShow();
        EXPECT_EQ(Page(*view), c.page) << c.name;
        // The effect page is selected even when nothing waits, so ReadyForShow does not depend on
        // there being gains.
        EXPECT_EQ(Root(*view).m_EffectCtrl->selectedIndex(), 1) << c.name;
        EXPECT_EQ(BarFurnitureCoins(*view), std::to_string(10 - c.furniturePending)) << c.name;
        auto& effect = *Root(*view).m_MainEffectCom;
        for (engine::toolkit::Element* hidden :
             std::vector<engine::toolkit::Element*>{effect.m_Flower.Get(), effect.m_Coins.Get(), effect.m_Heart.Get(),
                                                    effect.m_Blocks.Get(), effect.m_LevelBtn.Get(),
                                                    effect.m_RewardIcon.Get()})
            EXPECT_FALSE(hidden->visible()) << c.name << ": " << hidden->name();
    }
}

TEST_F(MainScreen, TheGainsFlyIntoTheBarAndNothingStaysPending) {
    settings->SaveSetting(PlayerSettingEnum::FurnitureCoins, 10);
    player->FurnitureCoinInfo.effectCount = 4;
    player->coinInfo.effectCount = 30;
    MainUI_UIView* view = OpenMain();
    ASSERT_NE(view, nullptr);
    // ReadyForShow comes first: it sets the bar back to the balance without the pending coins,
    // here 6, and ShowGetEffect then brings it up to 10.
    view->ReadyForShow();
    view->ShowGetEffect();
    // Starting the effect must not clear the pending coins; they are gone once it has played.
    EXPECT_EQ(player->FurnitureCoinInfo.effectCount, 4);
    ASSERT_TRUE(app.RunUntil([&] { return !view->RewardPlaying(); }, 8));
    EXPECT_EQ(player->FurnitureCoinInfo.effectCount, 0);
    EXPECT_EQ(player->coinInfo.effectCount, 0);
    EXPECT_EQ(Root(*view).m_EffectCtrl->selectedIndex(), 0);
    EXPECT_EQ(BarFurnitureCoins(*view), "10");
}

TEST_F(MainScreen, TheChestBarStopsAtTheBoxCountAndIgnoresEventsWhileARewardFlies) {
    ASSERT_TRUE(player->mainUIChestInfo.chestUtil);
    // More than the 10 blocks the first box needs, so the bar has to stop at its maximum instead
    // of running to 25.
    player->mainUIChestInfo.chestUtil->curGetCount = 25;
    MainUI_UIView* view = OpenMain();
    ASSERT_NE(view, nullptr);
    app.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ChestBar(*view).max(), 10);
    EXPECT_FLOAT_EQ(ChestBar(*view).value(), 10);

    // From here a reward is in flight. The count drops to 3 and the event is fired, yet the bar
    // has to stay at 10 half a second later.
    view->OnGetActivity();
    player->mainUIChestInfo.chestUtil->curGetCount = 3;
    events->Fire({}, MainUIChestBarValueChangeEventArg::Create());
    app.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ChestBar(*view).value(), 10);
    EXPECT_EQ(view->activityCom->m_aniCtrl->selectedIndex(), 1);

    // Called directly once the reward has landed: a lower count starts the bar again from 0.
    view->SetActivityProgress({}, nullptr);
    EXPECT_EQ(view->activityCom->m_aniCtrl->selectedIndex(), 0);
    // No time has been stepped since the call, so the bar is still on its way up to 3.
    EXPECT_LT(ChestBar(*view).value(), 3);
    app.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ChestBar(*view).value(), 3);
}

TEST_F(MainScreen, OpeningAgainWhileShowingRewiresWithoutDoublingHandlers) {
    settings->SaveSetting(PlayerSettingEnum::LevelId, 4);
    // Each level event adds an entry, so a handler wired twice would leave {4, 4} after one tap.
    std::vector<int> started;
    events->Subscribe(LevelGameEventArg::EventId(), [&](const std::any&, const engine::framework::GameEventArgs& e) {
        started.push_back(static_cast<const LevelGameEventArg&>(e).levelId);
    });
    MainUI_UIView* view = OpenMain();
    ASSERT_NE(view, nullptr);
    // Leaves the main page, so that the second opening has something to reset.
    Root(*view).m_pageController->SetSelectedIndex(MainUI_UIView::CollectionPage);
    ASSERT_EQ(OpenMain(), view);
    EXPECT_EQ(Page(*view), MainUI_UIView::MainPage);
    EXPECT_EQ(Root(*view).m_PlacePageCom->m_CollectBtn->onClick.Count(), 1);

    // Gives the screen time to settle before the tap.
    app.StepSeconds(1);
    // The level lock shows one of the two level buttons.
    auto& page = MainPage(*view);
    auto& level = page.m_LevelBtn->IsShown() ? *page.m_LevelBtn : *page.m_LevelBtnLow;
    ASSERT_TRUE(level.IsShown());
    app.Tap(level.LocalToGlobal(level.size() * 0.5f));
    app.StepFrames(2);
    EXPECT_EQ(started, std::vector<int>{4});
    EXPECT_EQ(LogCount(LogLevel::Info, "eventName is: click_level"), 1);
}

TEST_F(MainScreen, ThePiggyBankLabelShowsTheBanksCoins) {
    // Nothing is stepped after opening, so the label must be filled in while the screen opens.
    settings->SaveSetting(PlayerSettingEnum::PigBankCoinNum, 30);
    MainUI_UIView* view = OpenMain();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(MainPage(*view).m_ActivityBtn->m_title->text(), "30");
}

TEST_F(MainScreen, WithAdvertsRemovedTheButtonHidesAndOnlyToasts) {
    player->inAppPurchaseInfo.SetRemoveADS(true);
    MainUI_UIView* view = OpenMain();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(MainPage(*view).m_AdBtn->visible());
    // A hidden button takes no tap, so its handler is called directly.
    view->OnADBtn();
    auto* toast = manager->GetShowingUI<GameMain::TipUI_UIView>();
    ASSERT_NE(toast, nullptr);
    ASSERT_EQ(toast->pools.size(), 1u);
    // The expected text goes through the same lookup, so the test holds for whichever language is
    // loaded.
    EXPECT_EQ(toast->pools[0].itemCom->m_TipContent1->text(), language->GetLocalization("already remove all ads"));
}

TEST_F(MainScreen, SettingsPiggyBankAndChestOpenTheirScreensByName) {
    // From level 13 the lock shows the chest and the piggy bank.
    settings->SaveSetting(PlayerSettingEnum::LevelId, 13);
    MainUI_UIView* view = OpenMain();
    ASSERT_NE(view, nullptr);
    app.StepSeconds(1);
    struct Case {
        engine::toolkit::Element* button;
        const char* screen;
    };
    // These pointers belong to the open main screen, which therefore has to stay open under each
    // popup for the whole loop.
    const std::vector<Case> cases = {
        {Root(*view).m_SettingBtn.Get(), "SettingWin_UIView"},
        {MainPage(*view).m_ActivityBtn.Get(), "PigBankUI_UIView"},
        {MainPage(*view).m_ActivityCom.Get(), "ChestProgressPopUI_UIView"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.button->IsShown()) << c.screen;
        app.Tap(c.button->LocalToGlobal(c.button->size() * 0.5f));
        app.StepFrames(1);
        EXPECT_NE(manager->GetShowingUI(c.screen), nullptr) << c.screen;
        // The popup would lie over the next button, so it is closed and given a second to go away.
        manager->CloseUI(c.screen);
        app.StepSeconds(1);
    }
    EXPECT_NE(manager->GetShowingUI<MainUI_UIView>(), nullptr);
}

class MainScreenRoot : public main_test::MainTest {};

TEST_F(MainScreenRoot, ARootOfAnotherTypeIsAnError) {
    // Built by hand instead of by the manager, so that Awake can be given something that is not
    // the expected root. It must log one error and leave GetMain null.
    MainUI_UIView view;
    view.Awake({});
    EXPECT_EQ(view.GetMain(), nullptr);
    EXPECT_EQ(LogCount(LogLevel::Error, "MainUI_UIView: the root is no UI_MainUI"), 1);
}

}  // namespace
