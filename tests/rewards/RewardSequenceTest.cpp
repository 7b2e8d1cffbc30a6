/*
 * Follows the reward animations of the main screen from start to finish and checks what flies,
 * when, and what is left behind. Each test sets pending gains on the player, opens the screen and
 * starts a sequence through ShowGetEffect or ShowInAppPurchaseEffect. Watch then steps one frame
 * at a time and condenses what it sees into a Timeline, which is compared with the expected
 * counts, icons and delays. Pending gains affect only what is displayed: the saved balances
 * already include them, and the counters must be back at zero however a sequence ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/GameUtils.h"
#include "engine/toolkit/Loader.h"
#include "tests/rewards/RewardFixture.h"

namespace {

using GameMain::MainUI_UIView;

// What a whole sequence showed, watched frame by frame from the call that started it.
struct Timeline {
    // The three counts are the highest number present in one frame, not a running total, so an
    // item that lives for many frames is counted once.
    std::size_t clips = 0;
    std::size_t furnitureItems = 0;
    std::size_t propItems = 0;
    bool blockIcon = false;
    // Times are seconds from the start of the watch. An empty value means that the event was not
    // seen, which differs from an event at time 0.
    std::optional<double> firstClipShown;
    std::optional<double> firstClipFlies;
    std::optional<double> firstFurnitureFlies;
    std::optional<double> furnitureFull;
    // Counts changes of the bar from any other text to the full amount, so a bar that arrives in
    // one step gives 1.
    int furnitureJumps = 0;
    std::optional<double> firstProp;
    std::vector<std::string> propIcons;
    // Both flags are rewritten in each frame in which the level button's copy is visible, so in
    // the end they describe the last such frame.
    bool levelCopyOnLow = false;
    bool levelCopyOnHigh = false;
    // Stays empty when the time limit runs out before the effect controller returns to 0.
    std::optional<double> end;
};

class RewardSequence : public rewards_test::RewardTest {
protected:
    // Call this directly after starting a sequence, since times are measured from here and
    // anything shown earlier is missed. The text for a full furniture bar is passed in because it
    // depends on the balance the test chose.
    Timeline Watch(MainUI_UIView& view, const std::string& fullFurniture, double limit = 14) {
        Timeline line;
        const double start = Now();
        // Taken before the first frame, so that a bar which is already full does not count as a
        // jump.
        bool wasFull = BarFurniture(view) == fullFurniture;
        GamePackage::UI_MainEffectCom& layer = Layer(view);
        GamePackage::UI_MainPageCom& page = MainPage(view);
        while (Now() - start < limit) {
            app.StepFrames(1);
            const double t = Now() - start;
            const rewards_test::LayerItems items = Items(view);
            // Items leave the layer as they land, so only the peak shows how many were made.
            line.clips = std::max(line.clips, items.clips.size());
            line.furnitureItems = std::max(line.furnitureItems, items.furniture.size());
            line.blockIcon = line.blockIcon || !items.blocks.empty();
            if (!line.firstClipShown && !items.clips.empty() && items.clips.front()->visible()) line.firstClipShown = t;
            // Only the first clip in the layer is examined, and only until its trail is seen once;
            // later clips do not change the recorded time.
            if (!line.firstClipFlies && !items.clips.empty() && Trailing(items.clips.front())) line.firstClipFlies = t;
            if (!line.firstFurnitureFlies && !items.furniture.empty() && Trailing(items.furniture.front()))
                line.firstFurnitureFlies = t;
            if (!items.props.empty() && !line.firstProp) line.firstProp = t;
            // The icons are collected again whenever the number of props grows, so the list
            // matches the fullest frame and keeps the order of the layer.
            if (items.props.size() > line.propItems) {
                line.propItems = items.props.size();
                line.propIcons.clear();
                for (auto* prop : items.props) line.propIcons.push_back(prop->m_RewardIcon->icon());
            }
            if (layer.m_LevelBtn->visible()) {
                // Tells whether the copy stands on the given button. The target is expressed in
                // the copy's own coordinates, and half a unit of difference is allowed for
                // rounding.
                const auto at = [&](engine::toolkit::Element* button) {
                    const engine::core::Vector3 target = GameUtils::GetTargetPos(layer.m_LevelBtn.Get(), button);
                    return std::abs(target.x - layer.m_LevelBtn->x()) < 0.5f &&
                           std::abs(target.y - layer.m_LevelBtn->position().y) < 0.5f;
                };
                line.levelCopyOnLow = at(page.m_LevelBtnLow.Get());
                line.levelCopyOnHigh = at(page.m_LevelBtn.Get());
            }
            const bool full = BarFurniture(view) == fullFurniture;
            // Counts only the frame in which the text becomes full. Checking just for the full
            // text would count every frame after it.
            if (full && !wasFull) {
                ++line.furnitureJumps;
                if (!line.furnitureFull) line.furnitureFull = t;
            }
            wasFull = full;
            // Tested last, so the frame in which the sequence ends is still recorded.
            if (EffectCtrl(view) == 0) {
                line.end = t;
                break;
            }
        }
        return line;
    }
};

TEST_F(RewardSequence, TheTimelineOfEachGain) {
    struct Case {
        const char* name;
        std::uint64_t seed;
        int level;
        int furniture;
        int coins;
        std::vector<int> props;
        int blocks;
        bool purchase;
        std::size_t furnitureItems;
        bool clips;
        bool blockIcon;
        bool levelCopyLow;
    };
    // The five coin cases differ only in their seed, to show that the number of clips varies.
    // Other rows cover a prop id without a table row, and the same kinds of gain on either side of
    // level 3.
    const std::vector<Case> cases = {
        {"12 furniture coins", 1, 2, 12, 0, {}, 0, false, 5, false, false, false},
        {"2 furniture coins", 2, 2, 2, 0, {}, 0, false, 2, false, false, false},
        {"coins, seed 1", 1, 5, 0, 30, {}, 0, false, 0, true, false, false},
        {"coins, seed 2", 2, 5, 0, 30, {}, 0, false, 0, true, false, false},
        {"coins, seed 3", 3, 5, 0, 30, {}, 0, false, 0, true, false, false},
        {"coins, seed 4", 4, 5, 0, 30, {}, 0, false, 0, true, false, false},
        {"coins, seed 5", 5, 5, 0, 30, {}, 0, false, 0, true, false, false},
        {"nothing pending but props, level 2", 7, 2, 0, 0, {1, 3}, 0, false, 0, false, false, false},
        {"a prop without a row shows no icon", 12, 5, 0, 0, {99, 2}, 0, false, 0, false, false, false},
        {"blocks read before the chest banks them", 8, 5, 0, 0, {}, 3, false, 0, false, true, false},
        {"place page: props and blocks not flown", 9, 3, 2, 0, {2}, 3, false, 2, false, false, false},
        {"purchase below level 3", 10, 2, 4, 0, {4}, 0, true, 0, true, false, true},
        {"purchase from level 3", 11, 3, 0, 20, {1}, 0, true, 0, true, false, false},
    };
    // The whole table assumes that no guide is active on the main screen.
    ASSERT_FALSE(decoration->CheckForGuide());
    std::set<std::size_t> clipCounts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeding for each case makes its random choices repeatable, whatever the cases before it
        // have used up.
        engine::core::Random::Seed(c.seed);
        settings->SaveSetting(PlayerSettingEnum::LevelId, c.level);
        SetBalances(100, 40);
        // These are the gains still to be shown. They are set before the screen opens, because the
        // bar starts at the balance minus the furniture gain: 40 - 12 = 28 in the first case.
        player->FurnitureCoinInfo.effectCount = c.furniture;
        player->coinInfo.effectCount = c.coins;
        player->propInfo.effectDatas.clear();
        for (int id : c.props) player->propInfo.effectDatas.push_back({id, 1});
        ASSERT_TRUE(player->mainUIChestInfo.chestUtil);
        player->mainUIChestInfo.chestUtil->curGetCount = 0;
        player->mainUIChestInfo.chestUtil->gameGetCount = c.blocks;
        MainUI_UIView* view = ReopenMain();
        ASSERT_NE(view, nullptr);
        const engine::core::Vector3 high =
            GameUtils::GetTargetPos(Layer(*view).m_LevelBtn.Get(), MainPage(*view).m_LevelBtn.Get());
        const engine::core::Vector3 low =
            GameUtils::GetTargetPos(Layer(*view).m_LevelBtn.Get(), MainPage(*view).m_LevelBtnLow.Get());
        // If both buttons gave the same target, the flags for the level button's copy could not
        // tell one from the other.
        ASSERT_FALSE(high.x == low.x && high.y == low.y);
        std::vector<std::string> expectedIcons;
        // A prop id that has no row is expected to appear with an empty icon; it is not left out
        // of the list.
        for (int id : c.props)
            expectedIcons.push_back(config->propInfoDic->Contains(id) ? view->GetItemUrl(config->propInfoDic->Find(id)->icon)
                                                                      : std::string());

        if (c.purchase) {
            view->ShowInAppPurchaseEffect();
        } else {
            // ReadyForShow comes before ShowGetEffect in each level sequence here; the purchase
            // effect is started by a single call.
            view->ReadyForShow();
            view->ShowGetEffect();
            // As the chest record does right after the call.
            player->mainUIChestInfo.chestUtil->curGetCount += player->mainUIChestInfo.chestUtil->gameGetCount;
            // The count is cleared before a single frame has run. The block icon can therefore
            // appear only if the sequence read the count during the call above.
            player->mainUIChestInfo.chestUtil->gameGetCount = 0;
        }
        // From level 3 on, furniture gains outside a purchase lead to the place page. The pending
        // props are then dropped at once and none of them flies.
        const bool placePage = !c.purchase && c.furniture > 0 && c.level >= 3;
        if (placePage) {
            EXPECT_TRUE(player->propInfo.effectDatas.empty());
        }
        // No frame has run yet, so the call itself must leave the bar without the gain and switch
        // the controller to 1.
        EXPECT_EQ(BarFurniture(*view), std::to_string(40 - c.furniture));
        EXPECT_EQ(EffectCtrl(*view), 1);

        const Timeline line = Watch(*view, "40");
        // Without an end the other values would describe a sequence cut short, so the test stops
        // here.
        ASSERT_TRUE(line.end.has_value());
        EXPECT_EQ(line.furnitureItems, c.furnitureItems);
        EXPECT_EQ(line.blockIcon, c.blockIcon);
        if (c.furnitureItems > 0 && !c.purchase) {
            EXPECT_EQ(line.furnitureJumps, 1);
            ASSERT_TRUE(line.firstFurnitureFlies && line.furnitureFull);
            // The bar fills one second after the first coin starts to fly. Both times are read
            // once per frame, hence the margin of 2.5 frames, about 0.08 seconds.
            EXPECT_NEAR(*line.furnitureFull - *line.firstFurnitureFlies, 1.0, 2.5 * Frame);
        }
        if (c.clips) {
            EXPECT_GE(line.clips, 8u);
            EXPECT_LE(line.clips, 10u);
            // Collected over the coin and purchase cases; the check after the loop needs at least
            // two different counts, so a fixed number would fail.
            clipCounts.insert(line.clips);
            ASSERT_TRUE(line.firstClipShown && line.firstClipFlies);
            // The pause grows by 0.05 seconds for each clip beyond four: 8 clips wait 0.2 seconds
            // and 10 clips 0.3.
            const double wait = static_cast<double>(line.clips - 4) * 0.05;
            EXPECT_NEAR(*line.firstClipFlies - *line.firstClipShown, wait, 2.5 * Frame);
        } else {
            EXPECT_EQ(line.clips, 0u);
        }
        if (placePage) {
            EXPECT_EQ(line.propItems, 0u);
        } else {
            EXPECT_EQ(line.propIcons, expectedIcons);
        }
        // The copy is examined only where props fly. It must stand on the low button for a
        // purchase below level 3 and on the high one otherwise, even in the plain level 2 case.
        if (!expectedIcons.empty() && !placePage) {
            EXPECT_EQ(c.levelCopyLow, line.levelCopyOnLow);
            EXPECT_EQ(!c.levelCopyLow, line.levelCopyOnHigh);
        }
        for (int id : c.props) {
            if (!config->propInfoDic->Contains(id)) {
                EXPECT_EQ(LogCount(engine::core::LogLevel::Error, "no row for the pending prop " + std::to_string(id)), 1);
            }
        }
        if (!c.purchase && c.furniture == 0 && c.coins == 0 && !c.props.empty()) {
            // 1 s, 0.25 s, then the props at once: no waits of the skipped parts.
            ASSERT_TRUE(line.firstProp);
            // The limit is 1.25 seconds plus four frames, about 1.38. Waiting for furniture or
            // coins that are not there would go past it.
            EXPECT_LT(*line.firstProp, 1.25 + 4 * Frame);
        }

        // Two more frames give finished items time to leave the layer before it is checked for
        // leftovers.
        app.StepFrames(2);
        EXPECT_TRUE(Items(*view).Empty());
        EXPECT_EQ(player->coinInfo.effectCount, 0);
        EXPECT_EQ(player->FurnitureCoinInfo.effectCount, 0);
        EXPECT_TRUE(player->propInfo.effectDatas.empty());
        app.StepSeconds(1);
        // The bar ends at the amounts saved at the start, which shows that the gains were only
        // held back from display and not added again.
        EXPECT_EQ(BarCoins(*view), "100");
        EXPECT_EQ(BarFurniture(*view), "40");
    }
    EXPECT_GE(clipCounts.size(), 2u);
}

// Closes the screen at three different stages and checks that nothing goes on running, that the
// pending gains are gone, and that a newly opened screen starts clean.
TEST_F(RewardSequence, AClosedScreenEndsItsSequenceAndDropsThePendingGains) {
    struct Case {
        const char* name;
        double after;
    };
    // Mid-burst of the furniture coins, during the coin flights, during the props.
    const std::vector<Case> cases = {{"furniture coins", 1.4}, {"coin flights", 3.0}, {"props", 4.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings->SaveSetting(PlayerSettingEnum::LevelId, 2);
        SetBalances(100, 40);
        player->FurnitureCoinInfo.effectCount = 3;
        player->coinInfo.effectCount = 30;
        player->propInfo.effectDatas = {{1, 1}, {2, 1}};
        MainUI_UIView* view = ReopenMain();
        ASSERT_NE(view, nullptr);
        view->ReadyForShow();
        view->ShowGetEffect();
        app.StepSeconds(c.after);
        // Makes sure that the chosen moment really lies inside the sequence; otherwise closing the
        // screen would prove nothing.
        ASSERT_TRUE(view->RewardPlaying());
        // A level started from the level-button copy clears every screen.
        manager->ClearAll();
        // Long enough for steps that were still scheduled to fire if they had not been cancelled
        // with the screen.
        app.StepSeconds(6);
        EXPECT_FALSE(view->RewardPlaying());
        EXPECT_EQ(player->coinInfo.effectCount, 0);
        EXPECT_EQ(player->FurnitureCoinInfo.effectCount, 0);
        EXPECT_TRUE(player->propInfo.effectDatas.empty());
        // The saved coins are unchanged: dropping a pending gain loses its animation and not the
        // money.
        EXPECT_EQ(player->coinInfo.CoinsNum(), 100);

        MainUI_UIView* again = OpenMain();
        ASSERT_NE(again, nullptr);
        app.StepSeconds(1);
        // Had the old sequence survived, its items could turn up in the new screen's layer.
        EXPECT_TRUE(Items(*again).Empty());
    }
}

// Starts a purchase effect while furniture coins are in the air. The old sequence has to give way
// completely, so that two of them do not share the layer and the counters.
TEST_F(RewardSequence, APurchaseDuringTheLevelSequenceReplacesIt) {
    settings->SaveSetting(PlayerSettingEnum::LevelId, 5);
    SetBalances(100, 40);
    player->FurnitureCoinInfo.effectCount = 5;
    player->coinInfo.effectCount = 30;
    MainUI_UIView* view = OpenMain();
    ASSERT_NE(view, nullptr);
    view->ReadyForShow();
    view->ShowGetEffect();
    app.StepSeconds(1.6);
    // There must be something to remove, or the empty layer below would be no evidence.
    ASSERT_FALSE(Items(*view).furniture.empty());

    view->ShowInAppPurchaseEffect();
    // Checked without stepping a frame: the old items have to be gone when the call returns.
    EXPECT_TRUE(Items(*view).Empty());
    const Timeline line = Watch(*view, "40");
    ASSERT_TRUE(line.end.has_value());
    // The interrupted furniture coins are not played again, while the coins still fly, as the clip
    // count shows.
    EXPECT_EQ(line.furnitureItems, 0u);
    EXPECT_GE(line.clips, 8u);
    app.StepFrames(2);
    EXPECT_TRUE(Items(*view).Empty());
    EXPECT_EQ(player->coinInfo.effectCount, 0);
    EXPECT_EQ(player->FurnitureCoinInfo.effectCount, 0);
}

}  // namespace
