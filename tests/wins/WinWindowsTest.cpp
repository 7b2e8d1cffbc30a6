/*
 * Plays wins through the won, daily, box and rating windows and checks the coins, saved level, box
 * indexes, host calls and texts after a stated stretch of stepped time. The first four tests call
 * plain helpers and need no window; the rest run on the fixture's app, where time moves only when
 * a test steps it. Order matters inside a test: table edits come first, then LoadTables, then the
 * saved indexes, then the show. Coins are read just before the step under test, so each
 * expectation is a difference from that reading.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/BoxRewardRules.h"
#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "play/LevelBoxReward.h"
#include "tests/wins/WinsFixture.h"

namespace {

using wins_testing::WinsTest;
using Json = nlohmann::ordered_json;

// One row for the progress bar: `targets` maps a box index to the level that ends it, `level` is
// the level just won, and the before and after values are the bar without and with that win.
struct TrackCase {
    const char* name;
    std::map<int, int> targets;
    int index;
    int firstIndex;
    int level;
    bool found;
    float beforeFill;
    float afterFill;
    const char* beforeText;
    const char* afterText;
};

// The bar counts levels from the end of the previous box. With targets 10 and 15, box 2 and level
// 12, the span is 15 - 10 = 5, so the bar goes from (11 - 10)/5 to (12 - 10)/5. Two boxes that end
// at the same level give a span of 0, and the fill is then 1 instead of a division by zero. An
// index past the table is not found and has empty texts.
TEST(BoxTrack, BarsBeforeAndAfterAWin) {
    const TrackCase cases[] = {
        {"midway", {{1, 10}}, 1, 1, 4, true, 0.3f, 0.4f, "3/10", "4/10"},
        {"fills", {{1, 10}}, 1, 1, 10, true, 0.9f, 1.0f, "9/10", "10/10"},
        {"span is the difference", {{1, 10}, {2, 15}}, 2, 1, 12, true, 0.2f, 0.4f, "1/5", "2/5"},
        {"first journey box spans its game", {{1, 0}, {2, 4}}, 2, 2, 3, true, 0.5f, 0.75f, "2/4", "3/4"},
        {"later journey box", {{1, 0}, {2, 4}, {3, 8}}, 3, 2, 8, true, 0.75f, 1.0f, "3/4", "4/4"},
        {"no span", {{1, 0}, {2, 4}, {3, 4}}, 3, 2, 4, true, 1.0f, 1.0f, "-1/0", "0/0"},
        {"past the table", {{1, 10}}, 2, 1, 12, false, 1.0f, 1.0f, "", ""},
    };
    for (const TrackCase& c : cases) {
        // `firstIndex` marks the box that counts from zero: journey box 2 with target 4 spans all
        // 4 levels, while box 3 with target 8 spans 8 - 4.
        const SuccessWindow::Track track = SuccessWindow::ComputeTrack(c.targets, c.index, c.firstIndex, c.level);
        EXPECT_EQ(track.found, c.found) << c.name;
        EXPECT_FLOAT_EQ(track.beforeFill, c.beforeFill) << c.name;
        EXPECT_FLOAT_EQ(track.afterFill, c.afterFill) << c.name;
        EXPECT_EQ(track.beforeText, c.beforeText) << c.name;
        EXPECT_EQ(track.afterText, c.afterText) << c.name;
    }
}

// The gap between milestones widens with the level: 60 is one but 260 is not, though both are
// multiples of ten, and 50 is one but 1050 is not, though both are multiples of fifty.
TEST(BoxTrack, MilestoneLevels) {
    for (const int level : {1, 50, 60, 250, 1000}) EXPECT_TRUE(SuccessWindow::IsMilestone(level)) << level;
    for (const int level : {51, 65, 260, 1050}) EXPECT_FALSE(SuccessWindow::IsMilestone(level)) << level;
}

// Units that come to zero are left out, so a whole day is just "1d" and zero seconds is an empty
// text. 90061 is 86400 + 3600 + 60 + 1, which uses all four units.
TEST(LevelBox, TimeSimpleFormat) {
    const std::pair<int, const char*> cases[] = {
        {1800, "30min"}, {5400, "1h30min"}, {90061, "1d1h1min1s"}, {0, ""}, {59, "59s"}, {86400, "1d"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(OpenLevelBoxWindow::TimeSimpleFormat(seconds), text) << seconds;
}

// The vectors are compared whole, so a new reward kind must be added to both lists and at the same
// place in the order.
TEST(LevelBox, EveryRewardKindNamesTheIconTheCheckerLooksFor) {
    std::vector<std::string> names;
    for (const LevelBoxReward reward : AllLevelBoxRewards) names.emplace_back(LevelBoxRewardName(reward));
    EXPECT_EQ(names, BoxRewardRules::RewardIconNames());
}

class SuccessFlow : public WinsTest {
protected:
    // Shows the won window after winning `level` and plays its clip through.
    void Win(int level, double seconds = 2.2) {
        // The level must be saved before the show, because the reward of that level is paid as the
        // window appears. The saved level itself rises later in the clip, within the default 2.2
        // seconds; tests that look at an earlier state pass a shorter time.
        SetLevel(level);
        Manager().ShowWindow(SuccessWindow::Name);
        app.StepSeconds(seconds);
    }
};

TEST_F(SuccessFlow, LevelIsReadBeforeTheSettlementAndTheRatingPromptFollowsTheLevelFiveWin) {
    Win(5);
    EXPECT_EQ(Level(), 6);
    // The events carry the level that was won, 5, although the saved level is already 6 by the
    // time they are checked.
    EXPECT_TRUE(WasSent("level_5", ""));
    EXPECT_TRUE(WasSent("ALL_level", R"({"level":5})"));
    EXPECT_TRUE(Manager().IsShowWindow(RateUsWindow::Name));

    // The prompt from level 5 has to be gone first, or the check after level 6 would find the old
    // one still showing.
    Manager().HideAllPopupWindows();
    app.StepSeconds(1);
    Win(6);
    EXPECT_EQ(Level(), 7);
    EXPECT_FALSE(Manager().IsShowWindow(RateUsWindow::Name));
}

TEST_F(SuccessFlow, NextCannotBePressedBeforeTheSettlement) {
    SetLevel(3);
    Manager().ShowWindow(SuccessWindow::Name);
    app.StepSeconds(0.2);
    // This is an ASSERT because the button check below means something only while the level has
    // not yet been raised.
    ASSERT_EQ(Level(), 3);
    for (const auto& button : success->btnNexts) EXPECT_FALSE(button->IsInteractable());
    app.StepSeconds(2);
    EXPECT_EQ(Level(), 4);
    for (const auto& button : success->btnNexts) EXPECT_TRUE(button->IsInteractable());
}

TEST_F(SuccessFlow, PaysAtTheShowAndFillsTheTexts) {
    resources.EditTable("LevelConfigInfo", [](Json& j) {
        // The rows are a zero-based array, so index 3 is the row of level 4.
        j["data"][3]["rewardCoin"] = 20;
        j["data"][3]["rewradFlower"] = 3;
    });
    LoadTables();
    const int coins = Coins();
    // A tenth of a second is enough: coins and texts are set at the show and do not wait for the
    // clip.
    Win(4, 0.1);
    EXPECT_EQ(Coins(), coins + 20);
    EXPECT_EQ(success->txtRewardCoin->text(), "X20");
    EXPECT_EQ(success->txtRewardFlower->text(), "X3");
    // The next level is already named here, before the settlement has raised the saved one.
    EXPECT_EQ(success->txtNextLevel->InsertText(), "5");
    EXPECT_TRUE(success->gaDoubleButton->activeSelf());
    EXPECT_FALSE(success->gaSingleButton->activeSelf());
}

TEST_F(SuccessFlow, BarsAndQueue) {
    // Row 0 is box 1. Ending it at level 10 makes the expected fills plain tenths, whatever the
    // shipped table says.
    resources.EditTable("LevelBoxInfo", [](Json& j) { j["data"][0]["level"] = 10; });
    LoadTables();
    PlayerData::LevelBoxIndex.SetValue(1);
    Win(4, 0.3);
    // At 0.3 seconds the bar still stands at its state before the win, three of ten levels; two
    // seconds later it has moved on to four.
    EXPECT_FLOAT_EQ(success->imgLevelProgress->fillAmount(), 0.3f);
    EXPECT_EQ(success->txtLevelProgress->text(), "3/10");
    app.StepSeconds(2);
    EXPECT_FLOAT_EQ(success->imgLevelProgress->fillAmount(), 0.4f);
    EXPECT_EQ(success->txtLevelProgress->text(), "4/10");
    EXPECT_FALSE(Manager().IsShowWindow(OpenLevelBoxWindow::Name));

    // The window is hidden and given a second to go, so the next win starts from a fresh show.
    Manager().HideWindow(SuccessWindow::Name);
    app.StepSeconds(1);
    Win(10);
    EXPECT_FLOAT_EQ(success->imgLevelProgress->fillAmount(), 1.0f);
    EXPECT_EQ(success->txtLevelProgress->text(), "10/10");
    EXPECT_TRUE(Manager().IsShowWindow(OpenLevelBoxWindow::Name));
    EXPECT_EQ(levelBox->ShownRow(), 1);
    // Reaching the target only opens the box window. The index moves on when the player claims, so
    // a box that is shown but not claimed is still owed.
    EXPECT_EQ(PlayerData::LevelBoxIndex.Value(), 1) << "raised at the claim";
}

// A saved index that lags behind the level is caught up at the show. Level 12 lies past boxes 1
// and 2, so both are paid without a window and the index becomes 3. The bar then shows box 3
// before the win: 11 levels less the 10 that end box 2, out of a span of 5.
TEST_F(SuccessFlow, PassedBoxesPaySilently) {
    PlayerData::LevelBoxIndex.SetValue(1);
    const int coins = Coins();
    int paid = 0;
    for (const int id : {1, 2}) paid += GameData::LevelBoxInfoDic().at(id).coinCount;
    Win(12, 0.3);
    EXPECT_EQ(PlayerData::LevelBoxIndex.Value(), 3);
    EXPECT_EQ(Coins(), coins + GameData::LevelConfigDic().at(12).rewardCoin + paid);
    EXPECT_EQ(success->txtLevelProgress->text(), "1/5");
}

TEST_F(SuccessFlow, TwoBoxesOpenInOrderThenTheWindowIdles) {
    // Level 20 ends level box 4 and the journey row at game 20.
    PlayerData::LevelBoxIndex.SetValue(4);
    // The row is looked up by its game number, so the test does not depend on how the journey
    // table numbers its rows. Zero stands for no match and is refused below.
    int journeyRow = 0;
    for (const auto& [id, row] : GameData::JourneyConfigDic())
        if (row.game == 20) journeyRow = id;
    ASSERT_GT(journeyRow, 0);
    PlayerData::JourneyBoxIndex.SetValue(journeyRow);
    Win(20);
    ASSERT_TRUE(Manager().IsShowWindow(OpenLevelBoxWindow::Name));
    EXPECT_FALSE(Manager().IsShowWindow(OpenJourneyBoxWindow::Name));
    // The won window stays shown but transparent while a box is open over it, and turns visible
    // again only after the last one is claimed.
    EXPECT_FLOAT_EQ(success->canvasGroup->alpha(), 0);
    // The journey index has moved on before its window opens, unlike the level box index, which
    // waits for the claim.
    EXPECT_EQ(PlayerData::JourneyBoxIndex.Value(), journeyRow + 1);

    app.StepSeconds(1);
    levelBox->OnClickClaim();
    EXPECT_EQ(PlayerData::LevelBoxIndex.Value(), 5);
    // The claim does not open the next box at once; the queue moves on in the following frame.
    app.StepFrames(1);
    ASSERT_TRUE(Manager().IsShowWindow(OpenJourneyBoxWindow::Name));
    // The window must show the row that was finished, not the one the raised index now points at.
    EXPECT_EQ(journeyBox->journeyConfig->id, journeyRow);
    EXPECT_FLOAT_EQ(success->canvasGroup->alpha(), 0);

    app.StepSeconds(1);
    journeyBox->OnClickClaim();
    app.StepFrames(2);
    EXPECT_FLOAT_EQ(success->canvasGroup->alpha(), 1);
    EXPECT_EQ(success->Animator()->CurrentState().name, "Idle");
}

TEST_F(SuccessFlow, ABoxLeftUnopenedIsPaidByTheNextWin) {
    PlayerData::LevelBoxIndex.SetValue(2);
    // One second stops the clip before the box window would open, so box 2, which ends at level
    // 10, is left unclaimed.
    Win(10, 1.0);
    // Called by hand because the clip is cut short; the Home press comes after it.
    success->OnButtonCanTouch();
    success->OnClickHome();
    EXPECT_EQ(PlayerData::LevelBoxIndex.Value(), 2);
    Manager().HideWindow(SuccessWindow::Name);
    app.StepSeconds(2);

    const int coins = Coins();
    // The saved level is 11 by now. This win pays the coins of row 11 and, silently, those of box
    // 2, and the index goes from 2 to 3.
    Win(Level(), 0.3);
    EXPECT_EQ(PlayerData::LevelBoxIndex.Value(), 3);
    EXPECT_EQ(Coins(), coins + GameData::LevelConfigDic().at(11).rewardCoin + GameData::LevelBoxInfoDic().at(2).coinCount);
}

// The second press must not send another exit event. A recorded pair holds the game type, 0 for a
// normal level, and whether it was won.
TEST_F(SuccessFlow, HomeLeavesOnceAndNextWithNoRowGoesHome) {
    Win(7);
    success->OnClickHome();
    success->OnClickHome();
    app.StepFrames(2);
    EXPECT_EQ(levelEnds, (std::vector<std::pair<int, bool>>{{0, true}}));
    // The level here is 8, not 7, since the press comes after the settlement.
    EXPECT_TRUE(WasSent("click_success_home", R"({"level":8})"));

    Manager().HideWindow(SuccessWindow::Name);
    app.StepSeconds(1);
    // The first half's exit is dropped, so the comparison below sees only what Next causes.
    levelEnds.clear();
    // The last entry of the ordered table has no level after it, so Next ends the game the way
    // Home does.
    const int last = GameData::LevelConfigDic().rbegin()->first;
    Win(last);
    success->OnClickNext();
    app.StepFrames(2);
    EXPECT_EQ(levelEnds, (std::vector<std::pair<int, bool>>{{0, true}}));
}

TEST_F(SuccessFlow, TheVideoTriplesTheCoinsWithACountUp) {
    resources.EditTable("LevelConfigInfo", [](Json& j) { j["data"][3]["rewardCoin"] = 20; });
    LoadTables();
    app.Host().Answer("isRewardedAdReady", true);
    Win(4);
    // Read after the win, so the 20 coins of the level are already in it. The video adds 40 more,
    // which makes 60 in all, three times the reward.
    const int coins = Coins();
    success->OnClickWatchVideo();
    app.Host().Send("OnUserRewarded");
    app.StepFrames(1);
    EXPECT_EQ(Coins(), coins + 40);
    EXPECT_FALSE(success->btnWatchVideo->gameObject().activeSelf());
    // The balance is raised at once, but the text counts up: it has not reached X60 after 0.6
    // seconds and has after 0.9.
    app.StepSeconds(0.6);
    EXPECT_NE(success->txtRewardCoin->text(), "X60");
    app.StepSeconds(0.3);
    EXPECT_EQ(success->txtRewardCoin->text(), "X60");

    app.Host().Send("OnUserRewarded");
    app.StepFrames(1);
    EXPECT_EQ(Coins(), coins + 40) << "paid once";
}

TEST_F(SuccessFlow, AVideoNotReadyKeepsTheButtonAndALateRewardFindsNoWindow) {
    app.Host().Answer("isRewardedAdReady", false);
    Win(4);
    const int coins = Coins();
    success->OnClickWatchVideo();
    EXPECT_TRUE(success->btnWatchVideo->gameObject().activeSelf());

    app.Host().Answer("isRewardedAdReady", true);
    success->OnClickWatchVideo();
    // The window is destroyed while the advert is running. The reward message then arrives with
    // nobody to pay, and must neither crash nor add coins.
    engine::core::GameObject::Destroy(success->gameObject());
    app.StepFrames(1);
    app.Host().Send("OnUserRewarded");
    app.StepFrames(1);
    EXPECT_EQ(Coins(), coins);
}

// The date is sent as eight digits with month and day padded, so 7 March 2025 becomes 20250307.
// The video adds twice the 30 coins, for 90 in all, and the exit event carries game type 1 instead
// of 0.
TEST_F(WinsTest, TheDailyWinPaysAndSendsItsDate) {
    XlsxInfo::DailyConfig day;
    day.year = 2025;
    day.month = 3;
    day.day = 7;
    day.rewardCoin = 30;
    day.rewradFlower = 2;
    // Both statics must be set before the show; the fixture's destructor resets them for the next
    // test.
    GameData::IsDaily = true;
    GameData::dailyConfig = day;
    SetLevel(9);
    const int coins = Coins();
    const int flowers = players->FurnitureCoinInfo.FCoinsNum();
    app.Host().Answer("isRewardedAdReady", true);
    Manager().ShowWindow(DailyChallengeSuccessWindow::Name);
    app.StepFrames(1);
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_EQ(players->FurnitureCoinInfo.FCoinsNum(), flowers + 2);
    EXPECT_EQ(daily->txtRewardCoin->text(), "X30");
    EXPECT_EQ(daily->txtRewardFlower->text(), "X2");
    EXPECT_TRUE(WasSent("daily_success", R"({"level":9,"date":"20250307"})"));

    daily->OnClickWatchVideo();
    app.Host().Send("OnUserRewarded");
    app.StepSeconds(1);
    EXPECT_EQ(Coins(), coins + 90);
    EXPECT_EQ(daily->txtRewardCoin->text(), "X90");

    daily->OnClickHome();
    daily->OnClickHome();
    app.StepFrames(2);
    EXPECT_EQ(levelEnds, (std::vector<std::pair<int, bool>>{{1, true}}));
}

TEST_F(WinsTest, TheLevelBoxShowsItsGroupAndTheClaimGrantsExactlyIt) {
    resources.EditTable("LevelBoxInfo", [](Json& j) {
        // All the reward columns are cleared first, so that exactly the two set below remain and
        // the group with two slots is the one to show.
        for (const char* column : {"unLimitSecond", "coinCount", "flowerCount", "undoCount", "refreshCount",
                                   "placeCount", "remindCount"})
            j["data"][0][column] = 0;
        j["data"][0]["coinCount"] = 100;
        j["data"][0]["undoCount"] = 2;
    });
    LoadTables();
    PlayerData::LevelBoxIndex.SetValue(1);
    const int coins = Coins();
    // Prop 1 is the one the undoCount column feeds, as the count after the claim shows.
    const int undo = players->propInfo.GetPropNum(1);
    Manager().ShowWindow(OpenLevelBoxWindow::Name, UIFrameWork::WindowParameter(std::any(1)));
    app.StepFrames(1);
    EXPECT_FALSE(levelBox->gaReward1->activeSelf());
    EXPECT_TRUE(levelBox->gaReward2->activeSelf());
    EXPECT_FALSE(levelBox->gaReward3->activeSelf());
    EXPECT_EQ(levelBox->txtReward2Counts[0]->text(), "X100");
    EXPECT_EQ(levelBox->txtReward2Counts[1]->text(), "X2");
    EXPECT_TRUE(levelBox->imgReward2Icons[0]->HasSprite());
    EXPECT_TRUE(levelBox->imgReward2Icons[1]->HasSprite());

    levelBox->OnClickClaim();
    // The second claim in a row must grant nothing, or the coins would rise by 200 and the index
    // to 3.
    levelBox->OnClickClaim();
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(players->propInfo.GetPropNum(1), undo + 2);
    EXPECT_EQ(PlayerData::LevelBoxIndex.Value(), 2);
    app.StepSeconds(1);
    EXPECT_FALSE(Manager().IsShowWindow(OpenLevelBoxWindow::Name));
}

TEST_F(WinsTest, TheJourneyBoxShowsTheThemeWithoutBackgroundAndTheTilesWithOne) {
    int row = 0;
    // A theme and two tiles make three rewards, which is what brings up the three-slot group. The
    // last matching row is used.
    for (const auto& [id, config] : GameData::JourneyConfigDic())
        if (config.rewardThemeId != 0 && config.tile.size() == 2) row = id;
    ASSERT_GT(row, 0);
    const int coins = Coins();
    Manager().ShowWindow(OpenJourneyBoxWindow::Name, UIFrameWork::WindowParameter(std::any(row)));
    app.StepFrames(1);
    ASSERT_TRUE(journeyBox->gaReward3->activeSelf());
    // Slot 0 holds the theme and has no background; slots 1 and 2 hold the tiles and have one.
    EXPECT_FALSE(journeyBox->imgReward3Bgs[0]->gameObject().activeSelf());
    EXPECT_TRUE(journeyBox->imgReward3Bgs[1]->gameObject().activeSelf());
    EXPECT_TRUE(journeyBox->imgReward3Bgs[2]->gameObject().activeSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(journeyBox->imgReward3Icons[i]->HasSprite()) << i;
        EXPECT_EQ(journeyBox->txtReward3Counts[i]->text(), "") << i;
    }
    journeyBox->OnClickClaim();
    // This claim hands out a theme and tiles, so the coins stay as they were.
    EXPECT_EQ(Coins(), coins);
    app.StepSeconds(1);
    EXPECT_FALSE(Manager().IsShowWindow(OpenJourneyBoxWindow::Name));
}

// An unknown row is logged as an error and leaves the groups hidden. The claim must still close
// the window, or the player would be stuck behind an empty box.
TEST_F(WinsTest, ABoxWithNoRowShowsNothingAndStillHides) {
    const std::pair<const char*, int> cases[] = {{OpenLevelBoxWindow::Name, 99}, {OpenJourneyBoxWindow::Name, 99}};
    for (const auto& [window, row] : cases) {
        Manager().ShowWindow(window, UIFrameWork::WindowParameter(std::any(row)));
        app.StepFrames(1);
        EXPECT_TRUE(app.Logs().Contains(engine::core::LogLevel::Error, "99 has no row")) << window;
    }
    EXPECT_FALSE(levelBox->gaReward1->activeSelf() || levelBox->gaReward2->activeSelf() ||
                 levelBox->gaReward3->activeSelf());
    const int coins = Coins();
    levelBox->OnClickClaim();
    journeyBox->OnClickClaim();
    app.StepSeconds(1);
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(Manager().IsShowWindow(OpenLevelBoxWindow::Name));
    EXPECT_FALSE(Manager().IsShowWindow(OpenJourneyBoxWindow::Name));
}

TEST_F(WinsTest, RateUsHandsOverOnceAndTheCloseButtonsOnlyHide) {
    const std::pair<const char*, std::size_t> cases[] = {{"like", 1}, {"close", 0}, {"close1", 0}};
    for (const auto& [press, calls] : cases) {
        // The journal is emptied for each case, so the counts below belong to one press only.
        app.Host().ClearJournal();
        Manager().ShowWindow(RateUsWindow::Name);
        app.StepSeconds(1);
        const std::string which = press;
        if (which == "like") {
            rateUs->OnClickLikeIt();
            // A second press while the window is closing must not ask the host for the rating
            // again.
            rateUs->OnClickLikeIt();
        } else {
            (which == "close" ? rateUs->btnClose : rateUs->btnClose1)->onClick().Invoke();
        }
        app.StepSeconds(1);
        EXPECT_EQ(app.Host().CountOf("startInAppScore"), calls) << press;
        EXPECT_EQ(app.Host().CountOf("logEvent"), 0u) << press;
        EXPECT_FALSE(Manager().IsShowWindow(RateUsWindow::Name)) << press;
    }
}

}  // namespace
