/*
 * Drives a headless game window through loading a level and checks what ends up on the board, from
 * the static scale arithmetic to the tiles, prop badges, themes and labels. Most load tests keep
 * one order: prepare the stage files, choose the level or the daily, call Show, then step frames,
 * because tiles are built over several frames and a failed load is reported after Show has
 * returned. The scales and anchors live in static fields of Layout, so they outlast a single
 * window and have to be cleared or recalculated.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "play/GameData.h"
#include "play/GameWindow.h"
#include "tests/board/GameWindowFixture.h"

namespace {

using board_testing::GameWindowTest;
using engine::core::LogLevel;
using Layout = GameWindow::OperatePosition;

// A stage's size as Calculate takes it. The expected scales show that n columns need (n + 1) x 136
// of width.
struct Measure {
    float column;
    float row;
};

struct LayoutCase {
    const char* name;
    float width;
    float height;
    // Fed to Calculate in this order; a later stage may lower a scale but never raises it again.
    std::vector<Measure> stages;
    float columnScale;
    float rowScale;
    float cellScale;
    float resultAnchorY;
    float operateAnchorY;
    float placeAnchorY;
};

class OperatePositionLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(OperatePositionLayout, KeepsTheSmallestFitSinceClear) {
    const LayoutCase& c = GetParam();
    // The fields are static and keep their smallest values, so without this a case would inherit
    // the fit of whichever case ran before it.
    Layout::Clear();
    for (const Measure& stage : c.stages) Layout::Calculate(c.width, c.height, stage.column, stage.row);
    EXPECT_NEAR(Layout::ColumnScale, c.columnScale, 1e-4);
    EXPECT_NEAR(Layout::RowScale, c.rowScale, 1e-4);
    EXPECT_NEAR(Layout::CellScale, c.cellScale, 1e-4);
    EXPECT_NEAR(Layout::ResultAnchorY, c.resultAnchorY, 1e-4);
    EXPECT_NEAR(Layout::OperateAnchorY, c.operateAnchorY, 1e-4);
    EXPECT_NEAR(Layout::PlaceAnchorY, c.placeAnchorY, 1e-4);
    EXPECT_LE(Layout::CellScale, 1.0f);
}

// In WideStageAfterTall the 7 columns lower ColumnScale to 1080 / (8 x 136) = 0.9926, while 6 rows
// fit more easily than 8, so RowScale stays at 0.9317. CellScale is the smaller of the two, so the
// second stage moves no anchor.
INSTANTIATE_TEST_SUITE_P(
    Stages, OperatePositionLayout,
    ::testing::Values(
        LayoutCase{"TallStageOnly", 1080, 1500, {{5, 8}}, 1, 0.93167704f, 0.93167704f, -666.14905f, 179.81372f,
                   -681.9876f},
        LayoutCase{"WideStageAfterTall", 1080, 1500, {{5, 8}, {7, 6}}, 0.99264705f, 0.93167704f, 0.93167704f,
                   -666.14905f, 179.81372f, -681.9876f},
        // A small board is not blown up: the fits start at 1.
        LayoutCase{"SmallBoardStaysAtOne", 1080, 1500, {{1, 1}}, 1, 1, 1, -660, 193, -677},
        // The width decides: 1080 / (10 x 136).
        LayoutCase{"WidthBound", 1080, 1500, {{9, 2}}, 0.7941176f, 1, 0.7941176f, -678.52942f, 153.26471f,
                   -692.02942f}),
    [](const auto& info) { return info.param.name; });

struct FrameCase {
    const char* name;
    int tilesAndStacks;
    float duration;
    int perFrame;
};

class TilesPerFrame : public ::testing::TestWithParam<FrameCase> {};

// The result is the number of pieces divided by the frames in the duration, rounded up so the
// build does not overrun. At 30 frames a second, 93 pieces in 0.3 s is 93 / 9 = 10.33, giving 11,
// and 90 in 0.4 s is 90 / 12 = 7.5, giving 8. Five pieces over nine frames still need 1 a frame.
TEST_P(TilesPerFrame, SpreadsTheBuildOverTheDuration) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(GameWindow::TilesPerFrame(c.tilesAndStacks, c.duration, 30), c.perFrame);
}

INSTANTIATE_TEST_SUITE_P(Builds, TilesPerFrame,
                         ::testing::Values(FrameCase{"FiveTiles", 5, 0.3f, 1}, FrameCase{"NinetyFromShow", 90, 0.3f, 10},
                                           FrameCase{"NinetyAndThreeStacksFromShow", 93, 0.3f, 11},
                                           FrameCase{"NinetyFromAutoLoad", 90, 0.2f, 15},
                                           FrameCase{"NinetyForNextStage", 90, 0.4f, 8}),
                         [](const auto& info) { return info.param.name; });

// The component is added to a bare object and never shown, so these are the values it carries from
// the start, before a level load can change cellScale.
TEST(GameWindowIdentity, IsARepeatNormalWindow) {
    support::HeadlessApp app;
    auto& object = engine::core::GameObject::CreateWithRectTransform("GameWindow");
    const GameWindow& window = object.AddComponent<GameWindow>();
    EXPECT_EQ(window.WindowType(), UIFrameWork::WindowType::Normal);
    EXPECT_EQ(window.DisplayType(), UIFrameWork::DisplayType::Cover);
    EXPECT_EQ(window.LucencyType(), UIFrameWork::LucencyType::Impenetrable);
    EXPECT_EQ(window.ExistType(), UIFrameWork::ExistType::Repeat);
    EXPECT_FLOAT_EQ(window.cellScale, 1);
    EXPECT_FLOAT_EQ(window.scaleXDuration01, 0.1f);
    EXPECT_FLOAT_EQ(window.placeInterval, 0.1f);
}

class GameWindowLoad : public GameWindowTest {};

TEST_F(GameWindowLoad, BuildsTheStageOverFramesWithTilesHiddenUntilTheEntry) {
    // 6 plain tiles in one layer, 0.3 s at 30 frames: one tile a frame.
    board_testing::StageSketch sketch;
    sketch.tiles = {{0, -2, 0}, {0, 0, 0}, {0, 2, 0}, {0, -2, 2}, {0, 0, 2}, {0, 2, 2}};
    sketch.spawnGroups = {2};
    resources.WriteStage(101, sketch.Json());
    SetLevel(1);
    Show();
    // Show makes the layer and the first tile itself. The other five follow one a frame, so a
    // single step brings the count to two.
    EXPECT_EQ(window->m_Blocks.size(), 1u);
    EXPECT_EQ(window->m_Cells.size(), 1u);
    app.StepFrames(1);
    EXPECT_EQ(window->m_Cells.size(), 2u);
    ASSERT_TRUE(BuildDone());
    EXPECT_EQ(window->m_Cells.size(), 6u);
    // Tiles stay switched off while the build runs, so a half-built board is never seen. The entry
    // is still pending here as a delayed call by name.
    for (const Cell* cell : Tiles()) EXPECT_FALSE(cell->gameObject().activeSelf());
    EXPECT_TRUE(window->IsInvoking("PlayMoveIn"));
}

TEST_F(GameWindowLoad, AfterTheEntryEveryTileRestsInPlaceAndOnlyTheUncoveredArePickable) {
    SetLevel(9);
    Show();
    PlayThroughEntry();
    const std::vector<Cell*> tiles = Tiles();
    ASSERT_FALSE(tiles.empty());
    int covered = 0;
    for (const Cell* cell : tiles) {
        SCOPED_TRACE(cell->gameObject().name());
        EXPECT_TRUE(cell->gameObject().activeSelf());
        board_testing::ExpectNear(cell->rtf->localPosition(), cell->TargetPosition());
        EXPECT_NEAR(cell->rtf->localEulerAngles().z, 0, 1e-3);
        EXPECT_NEAR(cell->rtf->localScale().x, 1, 1e-5);
        // Cover is worked out from the board by the fixture's helper and then compared with both
        // signs of it on the tile: a covered tile refuses input and shows its shade, an uncovered
        // one does neither.
        const bool hidden = CoveredOnBoard(*cell);
        covered += hidden ? 1 : 0;
        EXPECT_EQ(cell->Interactable(), !hidden);
        EXPECT_EQ(cell->shade->gameObject().activeSelf(), hidden);
    }
    // Guards the loop above: with no covered tile, or nothing but covered ones, half of the rule
    // would go unchecked.
    EXPECT_GT(covered, 0);
    EXPECT_LT(covered, static_cast<int>(tiles.size()));
}

TEST_F(GameWindowLoad, ASecondLoadReusesEveryLayerAndTile) {
    SetLevel(9);
    Show();
    PlayThroughEntry();
    // CountAll takes in the pooled objects that are not in use, so an unchanged total after the
    // second load means that nothing new was created.
    const int layers = window->blockPools.CountAll();
    const int tiles = window->cellPools.CountAll();
    const int children = window->rtfBlockContent->childCount();
    const std::size_t onBoard = window->m_Cells.size();
    window->AutoLoadLevel();
    PlayThroughEntry();
    EXPECT_EQ(window->blockPools.CountAll(), layers);
    EXPECT_EQ(window->cellPools.CountAll(), tiles);
    // A piece created outside the pools, or left behind under the content, would show up here even
    // if the pool totals matched.
    EXPECT_EQ(window->rtfBlockContent->childCount(), children);
    EXPECT_EQ(window->m_Cells.size(), onBoard);
}

TEST_F(GameWindowLoad, StageZeroMeasuresEveryStageAndLaterStagesKeepTheScale) {
    // Stage 2 of level 7 is much wider than stage 1: the level plays both at its scale.
    board_testing::StageSketch narrow;
    narrow.tiles = {{0, 0, -2}, {0, 0, 0}, {0, 0, 2}};
    narrow.spawnGroups = {1};
    board_testing::StageSketch wide;
    wide.tiles = {{0, -8, 0}, {0, 0, 0}, {0, 8, 0}};
    wide.spawnGroups = {1};
    resources.WriteStage(701, narrow.Json());
    resources.WriteStage(702, wide.Json());
    SetLevel(7);
    Show();
    // The wide stage spans 8 half cells either side.
    const float expected = 1080.0f / (9 * 136);
    // Only stage 0 has been loaded at this point, and on its own the narrow stage would stay at 1.
    // The value 1080 / 1224 = 0.882 can only come from measuring the wide stage ahead of time.
    EXPECT_NEAR(window->cellScale, expected, 1e-5);
    EXPECT_NEAR(window->rtfResultBg->localScale().x, expected, 1e-5);
    EXPECT_NEAR(window->rtfOperateAdjust->anchoredPosition().y, Layout::OperateAnchorY, 1e-5);
    ASSERT_TRUE(BuildDone());
    // Stage indexes start at 0, so this loads the second stage, file 702. The scale must come
    // through the change of stage untouched.
    ASSERT_TRUE(LoadStage(7, 1, 0.4f));
    EXPECT_NEAR(window->cellScale, expected, 1e-5);
}

// A load that cannot go ahead, and the end of level it should report.
struct FailureCase {
    const char* name;
    bool daily;
    // The level to play and the stage file removed (0: none).
    int level;
    // The number is level x 100 + stage index + 1, so level 7 stage 0 is 701, and the logged path
    // pads it to five digits. In the daily case it also serves as the day's game.
    int removedFile;
    int gameType;
    // True only for the level past the last row: running out of levels ends as a success, whereas
    // a lost file ends as a failure.
    bool isSuccess;
    std::vector<std::string> logged;
};

class GameWindowFailure : public GameWindowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GameWindowFailure, EndsTheLevelWithoutBuildingOrSpendingALife) {
    const FailureCase& c = GetParam();
    // The file has to go before Show, which starts the load.
    if (c.removedFile) resources.RemoveStage(c.removedFile);
    if (c.daily) {
        GameData::IsDaily = true;
        XlsxInfo::DailyConfig day;
        day.game = c.removedFile;
        day.time = 300;
        GameData::dailyConfig = day;
    } else {
        SetLevel(c.level);
    }
    // Read before Show so that a life taken at any point during the failed load shows as a
    // difference.
    const int lives = players->liveInfo.LivesNum();
    Show();
    app.StepFrames(3);
    // Exactly one end is expected, even after extra frames. The fatal check also protects the
    // index on the next line.
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_EQ(levelEnds[0], (LevelEnd{c.gameType, c.isSuccess}));
    EXPECT_TRUE(window->m_Cells.empty());
    EXPECT_TRUE(window->m_Blocks.empty());
    EXPECT_EQ(players->liveInfo.LivesNum(), lives);
    for (const std::string& fragment : c.logged) EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, fragment)) << fragment;
}

INSTANTIATE_TEST_SUITE_P(
    Loads, GameWindowFailure,
    ::testing::Values(FailureCase{"MissingFirstStage", false, 7, 701, 0, false, {"level 7 stage 0", "Level/00701"}},
                      // Stage 0 measures stage 1 too, so its loss is found before any board is built.
                      FailureCase{"MissingLaterStage", false, 7, 702, 0, false, {"level 7 stage 1", "Level/00702"}},
                      FailureCase{"MissingDailyStage", true, 0, 9101, 1, false, {"stage 0", "Level/09101"}},
                      FailureCase{"PastTheLastRow", false, 999, 0, 0, true, {"level 999"}}),
    [](const auto& info) { return info.param.name; });

// The file exists here but does not parse, and it must end the level just as a missing one does.
TEST_F(GameWindowLoad, ARefusedStageFileAlsoEndsTheLevel) {
    engine::store::testing::WriteBytes(resources.Stage(101), "{ not json");
    SetLevel(1);
    Show();
    // Nothing is reported while Show is still running; the end arrives within the following two
    // frames.
    ASSERT_EQ(levelEnds.size(), 0u);
    app.StepFrames(2);
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_EQ(levelEnds[0], (LevelEnd{0, false}));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "level 1 stage 0"));
}

// How many of each prop the player owns; index i holds prop id i + 1, in the order undo, place,
// refresh, remind.
struct PropCase {
    const char* name;
    int owned[4];
};

class GameWindowProps : public GameWindowTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(GameWindowProps, BadgeWithTheCountOrTheCoinMarker) {
    const PropCase& c = GetParam();
    // OnPropNumChange takes a difference, not a total, so the current count is subtracted first.
    // To reach 2 from a count of 5 it is passed -3.
    for (int id = 1; id <= 4; ++id)
        players->propInfo.OnPropNumChange(id, c.owned[id - 1] - players->propInfo.GetPropNum(id));
    window->RefreshPropCount();
    const engine::core::Ref<engine::ugui::Text> texts[] = {window->txtUndoCount, window->txtPlaceCount,
                                                           window->txtRefreshCount, window->txtRemindCount};
    const engine::core::Ref<engine::core::GameObject> badges[] = {window->gaUndoInfo, window->gaPlaceInfo,
                                                                  window->gaRefreshInfo, window->gaRemindInfo};
    const engine::core::Ref<engine::core::GameObject> lacks[] = {window->gaLackUndo, window->gaLackPlace,
                                                                 window->gaLackRefresh, window->gaLackRemind};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(badges[i]->activeSelf(), c.owned[i] > 0);
        EXPECT_EQ(lacks[i]->activeSelf(), c.owned[i] == 0);
        // The number is checked only while its badge is on; at zero the coin marker takes its
        // place and the text behind it does not matter.
        if (c.owned[i] > 0) {
            EXPECT_EQ(texts[i]->text(), std::to_string(c.owned[i]));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, GameWindowProps,
                         ::testing::Values(PropCase{"NoneOwned", {0, 0, 0, 0}}, PropCase{"Mixed", {2, 0, 1, 0}},
                                           PropCase{"AllOwned", {1, 3, 12, 2}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GameWindowLoad, EachThemeBackgroundLoadsOnceAndOnlyTheAccountsShows) {
    const auto& themes = GameData::ThemeConfigInfoDic();
    // Two different themes are needed, and reading the second entry below would run off the end of
    // a shorter table.
    ASSERT_GE(themes.size(), 2u);
    const int first = themes.begin()->first;
    const int second = std::next(themes.begin())->first;
    players->accountInfo.SetThemeId(first);
    window->RefreshTheme();
    // The repeated call must find the loaded background and not add a second copy, so the child
    // count stays at 1.
    window->RefreshTheme();
    EXPECT_EQ(window->trThemeContent->childCount(), 1);
    players->accountInfo.SetThemeId(second);
    window->RefreshTheme();
    EXPECT_EQ(window->trThemeContent->childCount(), 2);
    EXPECT_FALSE(window->themeEffects.at(first)->activeSelf());
    EXPECT_TRUE(window->themeEffects.at(second)->activeSelf());
    // Going back to the first theme switches its existing object on again, which is why the count
    // stays at 2.
    players->accountInfo.SetThemeId(first);
    window->RefreshTheme();
    EXPECT_EQ(window->trThemeContent->childCount(), 2);
    EXPECT_TRUE(window->themeEffects.at(first)->activeSelf());
    EXPECT_FALSE(window->themeEffects.at(second)->activeSelf());
}

TEST_F(GameWindowLoad, AThemeWithoutARowFallsBackToTheFirstTheme) {
    players->accountInfo.SetThemeId(9999);
    window->RefreshTheme();
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "theme 9999"));
    // The fallback is stored under its own id, 1, not under the missing 9999. The count is
    // asserted first because at() throws on an absent key.
    ASSERT_EQ(window->themeEffects.count(1), 1u);
    EXPECT_TRUE(window->themeEffects.at(1)->activeSelf());
}

// Three loads run in the same window, so each must also undo what the one before it showed.
TEST_F(GameWindowLoad, ALevelShowsItsNumberAndDotsAndTheDailyItsDate) {
    SetLevel(7);
    Show();
    ASSERT_TRUE(BuildDone());
    EXPECT_TRUE(window->txtMapLevel->gameObject().activeSelf());
    EXPECT_EQ(window->txtMapLevel->InsertText(), std::optional<std::string>("7"));
    EXPECT_EQ(window->levelPoints->levelPoints.size(), 2u);

    // Level 1 has a single stage, so the two dots left by level 7 must go and no new ones appear.
    SetLevel(1);
    ASSERT_TRUE(LoadCurrent());
    EXPECT_TRUE(window->levelPoints->levelPoints.empty());

    // The daily deals from the kinds the journey has unlocked below the current level.
    SetLevel(30);
    GameData::IsDaily = true;
    XlsxInfo::DailyConfig day;
    day.game = 101;
    day.time = 240;
    day.day = 14;
    // A key without a translation is displayed as it is, which lets the date text be checked
    // without relying on any language table.
    day.monthDesc = "no_such_month_key";
    GameData::dailyConfig = day;
    ASSERT_TRUE(LoadCurrent()) << Logged();
    // The day's time limit is copied to GameData during the load, not when dailyConfig is
    // assigned.
    EXPECT_EQ(GameData::dailySecond, 240);
    EXPECT_FALSE(window->txtMapLevel->gameObject().activeSelf());
    EXPECT_EQ(window->txtDailyDate->text(), "no_such_month_key 14");
    EXPECT_FALSE(window->gaGold->activeSelf());
    EXPECT_TRUE(window->levelPoints->levelPoints.empty());
}

}  // namespace
