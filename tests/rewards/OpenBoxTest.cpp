/*
 * Checks the window that opens a full chest box: how the reward amount is written, when it
 * appears, and that a tap on OK pays the box exactly once. FullBox puts two boxes in the config
 * table and sets the player's progress, OpenWindow then opens the main screen and the window over
 * that state, and TapOk presses the button as a player would. The order matters, since the window
 * is opened on whatever box and count are set at that time. Time moves only when a test steps the
 * app.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ConfigTable.h"
#include "data/XlsxInfo/MainUIChestRewardsInfo.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Loader.h"
#include "meta/OpenBoxUI_UIView.h"
#include "tests/rewards/RewardFixture.h"

namespace {

using GameMain::MainUI_UIView;
using GameMain::OpenBoxUI_UIView;

class OpenBox : public rewards_test::RewardTest {
protected:
    // The chest holds a full first box of this reward, and with banked, blocks towards the second.
    void FullBox(const std::string& icon, int rewardsNum, int banked = 10) {
        XlsxInfo::MainUIChestRewardsInfo first;
        first.id = 1;
        first.type = 2;
        first.desc = icon;
        first.icon = icon;
        first.rewardsNum = rewardsNum;
        first.time = 86400;
        first.collectCount = 10;
        // The second box copies the first, reward included, and differs only in its id and in
        // needing 15 blocks.
        XlsxInfo::MainUIChestRewardsInfo second = first;
        second.id = 2;
        second.collectCount = 15;
        std::string error;
        auto table = ConfigTable<XlsxInfo::MainUIChestRewardsInfo>::FromRows({first, second}, error);
        ASSERT_TRUE(table) << error;
        config->mainUIChestRewardsInfoDic =
            std::make_unique<ConfigTable<XlsxInfo::MainUIChestRewardsInfo>>(std::move(*table));
        ASSERT_TRUE(player->mainUIChestInfo.chestUtil);
        // Box 1 is current, and the banked count decides how far the player is: 10 just fills it,
        // while 25 covers both boxes, 10 + 15.
        player->mainUIChestInfo.chestUtil->curBoxId = 1;
        player->mainUIChestInfo.chestUtil->curGetCount = banked;
        player->mainUIChestInfo.chestUtil->gameGetCount = 0;
    }

    // Opens the main screen anew each time, so that its controllers and effect layer start fresh,
    // and returns null if that fails. The result is also kept in main for the checks that follow.
    OpenBoxUI_UIView* OpenWindow() {
        main = ReopenMain();
        if (!main) return nullptr;
        app.StepFrames(1);
        return manager->OpenUI<OpenBoxUI_UIView>();
    }

    // Taps the middle of the button in screen coordinates, through the app's input. A button
    // without a handler therefore does nothing, which the early tap in the payment test relies on.
    void TapOk(OpenBoxUI_UIView& window) {
        engine::toolkit::Element& ok = *window.openBoxUI->m_OkBtn;
        app.Tap(ok.LocalToGlobal(ok.size() * 0.5f));
    }

    // Set by OpenWindow and null before it; the fixture does not own the view.
    MainUI_UIView* main = nullptr;
};

TEST_F(OpenBox, TheAmountReadsAsTheRewardWants) {
    struct Case {
        const char* icon;
        int rewardsNum;
        const char* shown;
    };
    // Units that are zero are left out: 3600 * 24 + 5 seconds reads as one day and five seconds,
    // with no hours or minutes. The last case has the same 7200 as the first but another icon, so
    // the icon decides whether the number is a duration.
    const std::vector<Case> cases = {
        {"体力标", 7200, "2h"},
        {"体力标", 90, "1m30s"},
        {"体力标", 3600 * 24 + 5, "1d5s"},
        {"金币标", 50, "50"},
        {"撤回标", 7200, "7200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        FullBox(c.icon, c.rewardsNum);
        OpenBoxUI_UIView* window = OpenWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->openBoxUI);
        EXPECT_TRUE(window->openBoxUI->m_Icon0->visible());
        EXPECT_EQ(main->activityCom->m_aniCtrl->selectedIndex(), 1);
        EXPECT_EQ(Root(*main).m_EffectCtrl->selectedIndex(), 1);
        // The icon rises after 1 s for 1 s; the amount shows when it is in place.
        app.StepSeconds(1.9);
        // Together with the next wait this places the change of text between 1.9 and 2.2 seconds
        // after opening.
        EXPECT_NE(window->openBoxUI->m_Count->text(), c.shown);
        ASSERT_TRUE(app.RunUntil([&] { return window->openBoxUI->m_Count->text() == c.shown; }, 0.3));
        EXPECT_EQ(window->openBoxUI->m_Icon->icon(), window->GetItemUrl(c.icon));
        // Closing the window lets the next case open a new one, built from its own table.
        manager->CloseUI("OpenBoxUI_UIView");
    }
}

TEST_F(OpenBox, OkPaysTheBoxOnceAndTheNextRewardFliesIn) {
    // Enough blocks for the second box too: a second grant would pay it unseen.
    FullBox("金币标", 50, 25);
    SetBalances(100, 0);
    OpenBoxUI_UIView* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->openBoxUI);

    // Before the amount shows, OK is not wired yet.
    app.StepSeconds(0.5);
    TapOk(*window);
    // The box is still current, so the early tap granted nothing.
    EXPECT_EQ(player->mainUIChestInfo.chestUtil->curBoxId, 1);

    // This brings the total to 2.7 seconds, past the 2 seconds the amount needs.
    app.StepSeconds(2.2);
    ASSERT_EQ(window->openBoxUI->m_Count->text(), "50");
    TapOk(*window);
    // With 25 blocks banked, a second grant would move on from box 2 and raise the coins to 200
    // instead of 150.
    TapOk(*window);
    EXPECT_EQ(player->mainUIChestInfo.chestUtil->curBoxId, 2);
    EXPECT_EQ(player->coinInfo.CoinsNum(), 150);

    // The window closes and the new box's reward flies from the window's place to the chest button.
    ASSERT_TRUE(app.RunUntil([&] { return !Items(*main).chestRewards.empty(); }, 4));
    ASSERT_TRUE(app.RunUntil([&] { return manager->GetShowingUI("OpenBoxUI_UIView") == nullptr; }, 2));
    ASSERT_TRUE(app.RunUntil([&] { return Root(*main).m_EffectCtrl->selectedIndex() == 0; }, 5));
    EXPECT_TRUE(Items(*main).Empty());
    EXPECT_EQ(main->activityCom->m_aniCtrl->selectedIndex(), 0);
    // Repeated after the flight has ended, to show that the animation itself pays nothing more.
    EXPECT_EQ(player->mainUIChestInfo.chestUtil->curBoxId, 2);
    EXPECT_EQ(player->coinInfo.CoinsNum(), 150);
}

}  // namespace
