/*
 * Checks the chest progress popup as the player sees it, by driving a running app and reading the
 * widgets back. A test first puts a chest and its banked amount on the player, then opens the
 * popup through the UI manager, and only then taps, steps time or changes the chest. The chest has
 * to be set before the opening because the popup shows what the player holds at that moment.
 * Results are read from the bar, the texts, the published events and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LevelGameEventArg.h"
#include "app/TimeComponent.h"
#include "data/PlayerRecords.h"
#include "data/PlayerSettingEnum.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/TextField.h"
#include "meta/ChestProgressPopUI_UIView.h"
#include "play/GameData.h"
#include "tests/screens/ScreensFixture.h"
#include "ui_bindings/GamePackage.h"

namespace {

using engine::core::LogLevel;
using GameMain::ChestProgressPopUI_UIView;

// The shipped chest table, the chest on a chosen box and the popup opened over it.
class ChestPopup : public screens_test::ScreensTest {
protected:
    ChestPopup() {
        std::string error;
        config->mainUIChestRewardsInfoDic = ConfigManager::LoadConfig<XlsxInfo::MainUIChestRewardsInfo>(error);
    }

    // secondsLeft of the box's period remain.
    void SetChest(int boxId, int banked, std::int64_t secondsLeft = 3600) {
        // The start time is counted back from now. For a row of 7200 seconds with 3600 left, the
        // chest started 3600 seconds ago. A box without a row has period 0, which puts the start
        // secondsLeft in the future.
        const auto* row = config->mainUIChestRewardsInfoDic->Find(boxId);
        const std::int64_t period = row ? row->time : 0;
        player->mainUIChestInfo.chestUtil = MainUIChestUtil{boxId, PlayerRecords::Now() - (period - secondsLeft), 0, banked};
    }

    GamePackage::UI_ChestProgressPopCom& Body() { return *popup->chestProgressPopUI()->m_MainCom; }

    void Open() {
        popup = manager->OpenUI<ChestProgressPopUI_UIView>();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->chestProgressPopUI(), nullptr);
        app.StepSeconds(1);
    }

    template <typename T>
    void TapOn(T& element) {
        // Half the size is the centre in the element's own coordinates, which then has to be
        // converted to the global point that Tap takes.
        app.Tap(element.LocalToGlobal(element.size() * 0.5f));
        app.StepFrames(2);
    }

    ChestProgressPopUI_UIView* popup = nullptr;
};

TEST_F(ChestPopup, BarIsCappedAtTheTargetAndTheRewardReadsByType) {
    struct Case {
        const char* name;
        int boxId;
        int banked;
        float max;
        float value;
        const char* count;
    };
    // The bar's value is the banked amount held to the target: 25 of 10 shows 10, while 4 of 10
    // shows 4. The reward text is a plain number for coins and a duration for lives.
    const std::vector<Case> cases{
        {"coins, beyond the target", 1, 25, 10, 10, "100"},
        {"coins, on the target", 1, 10, 10, 10, "100"},
        {"coins, short of it", 1, 4, 10, 4, "100"},
        {"lives in seconds", 4, 3, 25, 3, "1h"},
        {"lives, nothing banked", 4, 0, 25, 0, "1h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetChest(c.boxId, c.banked);
        Open();
        auto& bar = *Body().m_n30;
        EXPECT_FLOAT_EQ(bar.min(), 0);
        EXPECT_FLOAT_EQ(bar.max(), c.max);
        EXPECT_FLOAT_EQ(bar.value(), c.value);
        EXPECT_EQ(Body().m_Count->text(), c.count);
        EXPECT_FALSE(Body().m_Pos->url().empty());
        manager->CloseUI<ChestProgressPopUI_UIView>();
    }
}

TEST_F(ChestPopup, TheTimeFollowsTheChestEverySecondAndStopsAtZero) {
    SetChest(1, 0, 3);
    // Open() is not used here, since its one-second step would use up one of the three seconds
    // before the first reading.
    popup = manager->OpenUI<ChestProgressPopUI_UIView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Body().m_Time->text(), TimeComponent::TimeFormat(3));
    // A little over a second, so that the next refresh is surely due: 3 - 1 leaves 2.
    app.StepSeconds(1.01);
    EXPECT_EQ(Body().m_Time->text(), TimeComponent::TimeFormat(2));
    // By now about six seconds have gone by on a chest that had three, so the text must hold at
    // zero and not go negative.
    app.StepSeconds(5);
    EXPECT_EQ(Body().m_Time->text(), TimeComponent::TimeFormat(0));
}

TEST_F(ChestPopup, TheLevelButtonClosesItAndStartsANormalLevel) {
    settings->SaveSetting(PlayerSettingEnum::LevelId, 9);
    // Set beforehand, so that finding it false after the tap proves the button cleared it.
    GameData::IsDaily = true;
    std::vector<int> started;
    events->Subscribe(LevelGameEventArg::EventId(), [&](const std::any&, const engine::framework::GameEventArgs& e) {
        started.push_back(static_cast<const LevelGameEventArg&>(e).levelId);
    });
    SetChest(1, 2);
    Open();
    EXPECT_NE(Body().m_levelBtn->title().find('9'), std::string::npos) << Body().m_levelBtn->title();
    TapOn(*Body().m_levelBtn);
    // Comparing the whole list checks two things at once: the level is 9 and it was started only
    // once.
    EXPECT_EQ(started, std::vector<int>{9});
    EXPECT_FALSE(GameData::IsDaily);
    EXPECT_EQ(LogCount(LogLevel::Info, "eventName is: click_goldcube_level"), 1);
    EXPECT_TRUE(app.RunUntil([&] { return popup->Disposed(); }, 3));
}

TEST_F(ChestPopup, TheCloseButtonAndTheMaskCloseIt) {
    for (const bool viaMask : {false, true}) {
        SCOPED_TRACE(viaMask ? "mask" : "close button");
        SetChest(1, 0);
        Open();
        if (viaMask) {
            auto& mask = *popup->chestProgressPopUI()->m_CloseMask;
            // A point near the mask's corner is used, as its centre may lie under the popup's
            // body.
            app.Tap(mask.LocalToGlobal({4, 4}));
            app.StepFrames(2);
        } else {
            TapOn(*Body().m_closeButton);
        }
        EXPECT_TRUE(app.RunUntil([&] { return popup->Disposed(); }, 3));
    }
}

TEST_F(ChestPopup, ABoxWithoutARowLeavesThePopupAsItIs) {
    SetChest(1, 4);
    Open();
    const std::string count = Body().m_Count->text();
    // The chest changes under an open popup. If the refresh went on without a row, the banked 9
    // would reach the bar, which is expected to stay at 4.
    player->mainUIChestInfo.chestUtil->curBoxId = 99;
    player->mainUIChestInfo.chestUtil->curGetCount = 9;
    app.StepSeconds(3);
    EXPECT_EQ(Body().m_Count->text(), count);
    EXPECT_FLOAT_EQ(Body().m_n30->value(), 4);
    EXPECT_EQ(LogCount(LogLevel::Error, "has no row"), 1) << "said once, not every second";
}

}  // namespace
