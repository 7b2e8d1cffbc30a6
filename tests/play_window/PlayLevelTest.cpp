/*
 * Plays whole levels through the window by simulated taps and checks how they end: won, lost,
 * passed or blocked. The tests start a level, step the app until a state is reached within a time
 * limit, and then compare tiles, tray, coins, gold and requested windows. Tiles take time to fly
 * in and to land, so waits between steps matter as much as the taps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/toolkit/Graph.h"
#include "tests/play_window/PlayWindowFixture.h"

namespace {

using play_window_testing::PlayWindowTest;

class PlayLevel : public PlayWindowTest {
protected:
    // Plays the stage on screen until its board and tray are empty.
    // Taps the stage on the board to its end. Clearing a stage that is not the last starts the next one's
    // build in the same frame, so the stage is over when its index moves on or its board is empty.
    void ClearStage() {
        // Remembered up front, because levelIndex may already have moved on when the last tile is
        // cleared.
        const int stage = Window()->levelIndex;
        auto over = [&] { return Window()->levelIndex != stage || Window()->m_Cells.empty(); };
        // The cap of 200 taps ends the loop when a stage makes no progress; the check after it
        // then fails.
        for (int taps = 0; taps < 200 && !over(); ++taps) {
            PlayStep(true);
            // A failed ASSERT inside PlayStep only leaves PlayStep, so the loop has to look for it
            // and stop by itself.
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(over());
        // The last tiles may still be on their way out of the tray after the board is empty.
        ASSERT_TRUE(app.RunUntil([this] { return Window()->resultCells.empty(); }, 2));
    }
    // A running total of host calls, so tests compare it with a count taken earlier. The name is
    // spelled as the host receives it.
    std::size_t BannerHides() { return app.Host().CountOf("hideBanerAd"); }
};

TEST_F(PlayLevel, LevelOneTappedToAWinAsksForTheWonWindowOnePointSevenSecondsAfterTheLastLanding) {
    Start(1);
    const int coins = players->coinInfo.CoinsNum();
    // Leaves one tile on the board, so that the final tap and its landing can be timed on their
    // own.
    for (int taps = 0; taps < 50 && Window()->m_Cells.size() > 1; ++taps) PlayStep(true);
    ASSERT_EQ(Window()->m_Cells.size(), 1u);
    TapCell(*Window()->m_Cells.front());
    ASSERT_TRUE(app.RunUntil([this] { return Window()->moveToResultCells.empty(); }, 3));
    const double landed = engine::core::Time::timeAsDouble();
    EXPECT_EQ(players->coinInfo.CoinsNum(), coins) << "the play itself pays nothing";
    const std::size_t hidesBefore = BannerHides();
    app.RunUntil([this] { return Asked(GameWindow::SuccessWindowName); }, 3);
    const double waited = engine::core::Time::timeAsDouble() - landed;
    // The window may not be asked for early. It may come up to a thirtieth of a second late, since
    // the request is only seen when a frame steps; 1e-6 absorbs rounding.
    EXPECT_GE(waited, 1.7 - 1e-6);
    EXPECT_LE(waited, 1.7 + 1.0 / 30 + 1e-6);
    EXPECT_EQ(BannerHides(), hidesBefore + 1);
    // There may be no music source, and then there is nothing to check.
    if (auto* music = sound->MusicSource()) {
        EXPECT_FALSE(music->isPlaying());
    }
    EXPECT_FALSE(Traced("click_props"));
}

TEST_F(PlayLevel, ATwoStageLevelLoadsItsSecondStageWithoutAWindowAndIsWonAfterIt) {
    Start(7);
    ClearStage();
    ASSERT_TRUE(app.RunUntil([this] { return Window()->levelIndex == 1 && !Window()->m_Cells.empty(); }, 2));
    EXPECT_FALSE(Asked(GameWindow::SuccessWindowName));
    // The layers slide in from the right.
    ASSERT_TRUE(app.RunUntil([this] { return !Window()->m_Blocks.empty() && Window()->m_Blocks[0]->rtf->localPosition().x > 0; }, 2));
    // Comes after the wait for a positive x, since a wait for 0 alone would not show that the
    // layer had moved.
    ASSERT_TRUE(app.RunUntil([this] { return Window()->m_Blocks[0]->rtf->localPosition().x == 0; }, 2));
    ClearStage();
    EXPECT_TRUE(app.RunUntil([this] { return Asked(GameWindow::SuccessWindowName); }, 3));
}

TEST_F(PlayLevel, GoldTakenOnAGoldLevelReachesTheTimedChest) {
    ASSERT_TRUE(players->mainUIChestInfo.chestUtil);
    // Read before the level starts, so that the difference at the end is what this level added.
    const int before = players->mainUIChestInfo.chestUtil->gameGetCount;
    Start(10);
    ClearStage();
    ASSERT_TRUE(app.RunUntil([this] { return Window()->levelIndex == 1 && !Window()->m_Cells.empty(); }, 2));
    // The second stage has tiles before they have come to rest, and a tile in flight cannot be
    // picked.
    ASSERT_TRUE(app.RunUntil([this] { return AllSettled(); }, 3));
    ClearStage();
    const int gold = Window()->curCollectGold;
    EXPECT_GT(gold, 0);
    EXPECT_TRUE(Traced("click_com_goldcube"));
    EXPECT_EQ(Window()->txtGold->text(), std::to_string(gold) + "/" + std::to_string(Window()->totalCollectGold));
    ASSERT_TRUE(app.RunUntil([this] { return Asked(GameWindow::SuccessWindowName); }, 3));
    // Checked once the won window is asked for: by then the chest has grown by exactly the gold
    // collected, for example from 4 to 7 with 3 pieces.
    EXPECT_EQ(players->mainUIChestInfo.chestUtil->gameGetCount, before + gold);
}

TEST_F(PlayLevel, ALosableLevelPlayedWithoutTriplesIsLostAndThenNoPressPicks) {
    Start(5);
    const std::size_t hidesBefore = BannerHides();
    // Picks that avoid triples fill the tray one tile at a time, so seven taps are enough to lose.
    for (int taps = 0; taps < 7 && !Asked(GameWindow::FailedWindowName); ++taps) PlayStep(false);
    ASSERT_TRUE(Asked(GameWindow::FailedWindowName));
    EXPECT_EQ(Window()->resultCells.size(), 7u);
    EXPECT_EQ(BannerHides(), hidesBefore + 1);
    // Takes the lost window away, so that it is the ended game and not a popup that stops the
    // press below.
    Manager().HideAllPopupWindows();
    app.StepFrames(2);
    Cell* free = Pickable().front();
    // Press and release are sent separately, so that curCell can be checked while the pointer is
    // still down.
    app.Input().InjectPointerDown(PointOf(*free));
    app.StepFrames(1);
    EXPECT_NE(Window()->curCell.Get(), free);
    app.Input().InjectPointerUp(PointOf(*free));
    app.StepSeconds(0.5);
    EXPECT_EQ(Window()->resultCells.size(), 7u);
}

TEST_F(PlayLevel, PassLevelEmptiesAFreshBoardForFreeAndTheWinFollows) {
    Start(1);
    const int coins = players->coinInfo.CoinsNum();
    std::vector<int> props;
    // Prop ids start at 1 and the vector at 0, so prop 3 is kept at index 2.
    for (int id = 1; id <= 4; ++id) props.push_back(players->propInfo.GetPropNum(id));
    // Calls the handler directly instead of tapping a button.
    Window()->OnClickPassLevel();
    ASSERT_TRUE(app.RunUntil([this] { return Window()->m_Cells.empty() && Window()->resultCells.empty(); }, 10));
    EXPECT_EQ(players->coinInfo.CoinsNum(), coins);
    EXPECT_TRUE(app.RunUntil([this] { return Asked(GameWindow::SuccessWindowName); }, 3));
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(players->propInfo.GetPropNum(id), props[static_cast<std::size_t>(id - 1)]);
}

TEST_F(PlayLevel, TapsThatCannotPickDoNothing) {
    SetLevel(1);
    // Loads the scene by itself instead of calling Start, so that taps can fall while the board is
    // still being built.
    auto operation = engine::core::Scenes::LoadAdditive(VellomarScene::Name);
    ASSERT_TRUE(app.RunUntil([&] { return operation->isDone(); }, 1));
    // During the build and the entry flight no tile is pickable yet.
    ASSERT_TRUE(app.RunUntil([this] { return Window() && !Window()->m_Cells.empty(); }, 2));
    for (int i = 0; i < 60; ++i) {
        // Stops as soon as the first tile is active and at its target, because a tap from then on
        // could really pick it.
        Cell* cell = Window()->m_Cells.front().Get();
        if (cell->gameObject().activeInHierarchy() && cell->RectTransform().localPosition() == cell->TargetPosition())
            break;
        app.Tap(PointOf(*cell));
    }
    EXPECT_TRUE(Window()->resultCells.empty()) << "tapped while the board came in";
    ASSERT_TRUE(app.RunUntil([this] { return AllSettled(); }, 5));
    const std::vector<engine::core::Vector2> offBoard{{540, 1880}, {20, 900}, {1060, 300}};
    for (engine::core::Vector2 at : offBoard) {
        app.Tap(at);
        app.StepFrames(2);
        EXPECT_TRUE(Window()->resultCells.empty()) << at.x << "," << at.y;
        EXPECT_FALSE(Window()->curCell);
    }
    // A shaded tile is never the one picked: a press over it finds the tile above, or nothing.
    int shaded = 0;
    for (const auto& cell : Window()->m_Cells) {
        if (cell->Interactable()) continue;
        ++shaded;
        // Passed on without turning y over, unlike the points given to Tap: FindInteractableCell
        // takes the screen point as WorldToScreen returns it.
        const engine::core::Vector2 screen =
            engine::ugui::RectUtility::WorldToScreen(Manager().UICamera(), cell->RectTransform().position());
        engine::core::Ref<Cell> found;
        Window()->FindInteractableCell(screen, found);
        EXPECT_NE(found.Get(), cell.Get());
        // Finding nothing is allowed, but a tile that is found must lie in a higher layer than the
        // shaded one.
        if (found) {
            EXPECT_GT(found->BlockId(), cell->BlockId());
        }
    }
    // Without a shaded tile the loop would have checked nothing and still passed.
    EXPECT_GT(shaded, 0);
}

TEST_F(PlayLevel, APressOnAToolkitScreenOverTheBoardReachesNeitherTheBoardNorItsButtons) {
    Start(1);
    auto cover = std::make_unique<engine::toolkit::Graph>();
    // Covers the full 1080 by 1920 screen, so each point tapped below lies under it.
    cover->SetSize({1080, 1920});
    cover->DrawRect(0, {0, 0, 0, 0}, {0, 0, 0, 0.5f});
    toolkit->AddChild(std::move(cover));
    // Clears what starting the level logged, so the trace check at the end sees only the taps made
    // here.
    app.Logs().Clear();
    for (Cell* cell : Pickable()) {
        app.Tap(PointOf(*cell));
        app.StepFrames(2);
    }
    EXPECT_TRUE(Window()->resultCells.empty());
    EXPECT_FALSE(Window()->curCell);
    // Turns y over for Tap, which counts from the top of the screen.
    const engine::core::Vector2 back = [&] {
        const engine::core::Vector2 screen = engine::ugui::RectUtility::WorldToScreen(
            Manager().UICamera(), Window()->btnBack->transform().position());
        return engine::core::Vector2{screen.x, 1920 - screen.y};
    }();
    app.Tap(back);
    app.StepFrames(2);
    EXPECT_FALSE(Asked(GameWindow::LostStrengthWindowName));
    EXPECT_FALSE(Traced("click_game_return"));
}

}  // namespace
