/*
 * Checks how the window brings a stage's tiles in and how it spreads gold masks over them. The
 * entry tests write their own stage, show the window and sample the tiles frame by frame, noting
 * when each first moves and when it can be picked. The gold tests edit the level table before the
 * window is shown, then work out the expected masks from the tiles' order and compare. The last
 * test counts kinds and masks before and after a reshuffle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "play/GameData.h"
#include "play/GameWindow.h"
#include "tests/board/GameWindowFixture.h"

namespace {

using board_testing::GameWindowTest;
using engine::core::Vector3;

// Stacked tiles start 0.02 s apart, so the frames have to be shorter than that to tell them apart.
constexpr double Step = 0.01;

// The first stage of level 7: columns x = -2, 0, 2 of plain tiles and a stack of three at x = 6.
class GameWindowEntry : public GameWindowTest {
protected:
    GameWindowEntry() {
        board_testing::StageSketch sketch;
        sketch.layers = 3;
        sketch.tiles = {{0, -2, 0}, {0, 0, 0}, {0, 2, 0}, {0, -2, 2}, {0, 0, 2}, {0, 2, 2}};
        // Position (6, 0), direction 3, three tiles high; the stack is why the sketch needs three
        // layers.
        sketch.stacks = {{6, 0, 3, 3}};
        sketch.spawnGroups = {3};
        // The number is made of the level and the stage counted from one: 701 is stage index 0 of
        // level 7, and 702 below is index 1.
        resources.WriteStage(701, sketch.Json());
        SetLevel(7);
    }

    struct Track {
        Vector3 start;
        float startAngle = 0;
        // Times count from the start of the entry; -1 means it has not happened yet.
        double firstMove = -1;
        double pickable = -1;
        // Set once the x scale has been seen below 0.5, which a tile reaches only while it turns
        // over.
        bool flipped = false;
    };

    // Steps in short frames from the moment the entry starts until every flight is over.
    std::map<Cell*, Track> RunEntry() {
        // A failure is recorded without leaving the function, because ASSERT macros cannot be used
        // where a value is returned.
        EXPECT_TRUE(app.RunUntil([this] { return EntryStarted(); }, 2));
        std::map<Cell*, Track> tracks;
        // Start positions are taken in the frame that activates the tiles, before any has moved.
        for (Cell* cell : Tiles())
            tracks[cell] = {cell->rtf->localPosition(), cell->rtf->localEulerAngles().z};
        for (double t = Step; t < 2.0; t += Step) {
            // The frame is stepped before sampling, so t is the time that has passed when the
            // values are read.
            app.StepFrame(Step);
            for (auto& [cell, track] : tracks) {
                const Vector3 at = cell->rtf->localPosition();
                if (track.firstMove < 0 && (std::abs(at.x - track.start.x) > 1e-3f || std::abs(at.y - track.start.y) > 1e-3f))
                    track.firstMove = t;
                if (track.pickable < 0 && cell->Interactable()) track.pickable = t;
                track.flipped = track.flipped || cell->rtf->localScale().x < 0.5f;
            }
        }
        return tracks;
    }

    // Returns null when no tile has this key and layer, so callers check before they use it.
    Cell* At(int x, int y, int layer) {
        for (Cell* cell : Tiles())
            if (cell->Key() == Vector2Int{x, y} && cell->BlockId() == layer) return cell;
        return nullptr;
    }
};

TEST_F(GameWindowEntry, ColumnsStartFromTheCentreOutAndEachTileIsPickableWhenItLands) {
    Show();
    ASSERT_TRUE(BuildDone());
    // The entry waits a second after the build.
    app.StepSeconds(0.9);
    EXPECT_FALSE(EntryStarted());
    const std::map<Cell*, Track> tracks = RunEntry();
    const float width = 1080;
    struct Expect {
        int x;
        double delay;
        float angle;
        bool fromLeft;
    };
    // The centre column starts first, and its neighbours at -2 and 2 follow 0.1 s later. The
    // columns at 0 and -2 come from the left, the one at 2 from the right.
    for (const Expect& e : {Expect{0, 0, 90, true}, Expect{-2, 0.1, -90, true}, Expect{2, 0.1, 90, false}})
        for (int y : {0, 2}) {
            SCOPED_TRACE("x " + std::to_string(e.x) + " y " + std::to_string(y));
            Cell* cell = At(e.x, y, 0);
            ASSERT_NE(cell, nullptr);
            const Track& track = tracks.at(cell);
            EXPECT_FLOAT_EQ(track.startAngle, e.angle);
            EXPECT_EQ(track.start.x < -width / 2, e.fromLeft);
            EXPECT_GT(track.start.y, cell->TargetPosition().y + 960);
            EXPECT_GT(track.firstMove, e.delay);
            // The delay can run out inside a frame, so the first visible move may come up to two
            // steps later. The 1e-9 absorbs the rounding error of adding up steps.
            EXPECT_LE(track.firstMove, e.delay + 2 * Step + 1e-9);
            // Pickable exactly when its own 0.8 s flight ends: the top layer covers nothing here.
            EXPECT_GT(track.pickable, e.delay + 0.8 - Step);
            EXPECT_LE(track.pickable, e.delay + 0.8 + 2 * Step + 1e-9);
            EXPECT_FALSE(track.flipped);
            board_testing::ExpectNear(cell->rtf->localPosition(), cell->TargetPosition());
        }
}

TEST_F(GameWindowEntry, StackedTilesRiseOneAfterAnotherAndOnlyTheTopFlips) {
    Show();
    ASSERT_TRUE(BuildDone());
    const std::map<Cell*, Track> tracks = RunEntry();
    for (int layer = 0; layer < 3; ++layer) {
        SCOPED_TRACE("layer " + std::to_string(layer));
        Cell* cell = At(6, 0, layer);
        ASSERT_NE(cell, nullptr);
        const Track& track = tracks.at(cell);
        // Stacks come from below and already stand in their column, so only y changes on the way
        // up.
        EXPECT_NEAR(track.start.y, -1920, 1e-3);
        EXPECT_NEAR(track.start.x, cell->TargetPosition().x, 1e-3);
        // Layers 0, 1 and 2 wait 0.40, 0.42 and 0.44 s.
        const double delay = 0.4 + 0.02 * layer;
        EXPECT_GT(track.firstMove, delay);
        EXPECT_LE(track.firstMove, delay + 2 * Step + 1e-9);
        EXPECT_EQ(track.flipped, layer == 2);
        // Only the top of the stack is uncovered.
        EXPECT_EQ(cell->Interactable(), layer == 2);
        EXPECT_EQ(cell->shade->gameObject().activeSelf(), layer != 2);
        board_testing::ExpectNear(cell->rtf->localPosition(), cell->TargetPosition());
    }
    // The top one reaches the end of its flip: 0.44 + 0.8 + 0.1 + 0.1 s.
    EXPECT_GT(tracks.at(At(6, 0, 2)).pickable, 1.44 - Step);
}

TEST_F(GameWindowEntry, ALaterStageSlidesInFromTheRightAndIsPickableAtOnce) {
    board_testing::StageSketch second;
    second.layers = 2;
    // The layer 1 tile at (1, 1) is within one half cell of (0, 0) and (2, 0) and covers both. The
    // tile at (-2, 0) has no such neighbour and stays free.
    second.tiles = {{0, -2, 0}, {0, 0, 0}, {0, 2, 0}, {1, 1, 1}, {1, 3, 3}, {1, -3, 3}};
    second.spawnGroups = {1, 1};
    resources.WriteStage(702, second.Json());
    Show();
    ASSERT_TRUE(BuildDone());
    ASSERT_TRUE(LoadStage(7, 1, 0.4f));
    // The build ends in this frame and the slide begins at once.
    ASSERT_EQ(window->m_Blocks.size(), 2u);
    // The blocks carry the slide, starting 1080 to the right, while their tiles keep their places
    // inside them.
    for (const auto& block : window->m_Blocks) EXPECT_FLOAT_EQ(block->rtf->localPosition().x, 1080);
    for (Cell* cell : Tiles()) {
        SCOPED_TRACE(cell->gameObject().name());
        EXPECT_TRUE(cell->gameObject().activeSelf());
        EXPECT_EQ(cell->Interactable(), !CoveredOnBoard(*cell));
    }
    // Two fixed tiles, one covered and one free, keep the loop above from passing on a board where
    // every tile has the same state.
    EXPECT_FALSE(At(0, 0, 0)->Interactable());
    EXPECT_TRUE(At(-2, 0, 0)->Interactable());
    app.StepSeconds(1.05);
    for (const auto& block : window->m_Blocks) EXPECT_FLOAT_EQ(block->rtf->localPosition().x, 0);
}

struct GoldCase {
    const char* name;
    int level;
    // The gold counts written into the level's row.
    int real;
    int fake;
    // Stage loaded after stage 0 (0: stage 0 only).
    int stage;
    bool daily;
    bool counterShown;
    // Collected gold over the total of real and fake: 3 real and 2 fake with one collected reads
    // 1/5.
    std::string counter;
    int masked;
};

class GameWindowGold : public GameWindowTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(GameWindowGold, MasksTheFirstTilesOfTheGoldKindThenTheFirstUnmasked) {
    const GoldCase& c = GetParam();
    // The rows sit under the table's first key, and only the row with this level's id is changed.
    resources.EditTable("LevelConfigInfo", [&c](nlohmann::ordered_json& json) {
        for (auto& row : json.begin().value())
            if (row["id"] == c.level) {
                row["realGoldCount"] = c.real;
                row["fakeGoldCount"] = c.fake;
            }
    });
    // Comes after the edit and before the window is shown, so the level data is read from the
    // changed table.
    GameData::Reload();
    SetLevel(c.level);
    // The daily game switches to level 30, so the gold counts just written for the other level
    // must not show.
    if (c.daily) {
        SetLevel(30);
        GameData::IsDaily = true;
        XlsxInfo::DailyConfig day;
        day.game = 1002;
        day.time = 300;
        GameData::dailyConfig = day;
    }
    Show();
    ASSERT_TRUE(BuildDone());
    if (c.stage > 0) {
        // Gold collected on stage 0 stays collected.
        window->curCollectGold = 1;
        ASSERT_TRUE(LoadStage(c.level, c.stage, 0.4f));
        window->RefreshGold();
    }
    EXPECT_EQ(window->gaGold->activeSelf(), c.counterShown);
    EXPECT_EQ(window->txtGold->text(), c.counter);

    const std::vector<Cell*> tiles = Tiles();
    int masked = 0;
    int gold = 0;
    for (const Cell* cell : tiles)
        if (cell->MaskCount() > 0) {
            ++masked;
            EXPECT_EQ(cell->MaskCount(), 4);
            // The first masked tile tells which kind was chosen as gold, and the later ones have
            // to carry the same kind.
            if (gold == 0) gold = cell->maskId;
            EXPECT_EQ(cell->maskId, gold);
        }
    EXPECT_EQ(masked, c.masked);
    // Without masks there is no gold kind to work from, so the rule below cannot be applied.
    if (c.masked == 0) return;
    // The masks the rule gives for that gold kind, walking the tiles in creation order.
    std::vector<bool> expected(tiles.size(), false);
    int real = 0;
    // The first pass marks tiles of the gold kind until the real count is reached.
    for (std::size_t i = 0; i < tiles.size() && real < c.real; ++i)
        if (tiles[i]->Id() == gold) expected[i] = true, ++real;
    EXPECT_EQ(real, c.real);
    int fake = 0;
    // The second pass takes the first unmarked tiles of whatever kind. With 3 real and 2 fake,
    // five tiles end up marked.
    for (std::size_t i = 0; i < tiles.size() && fake < c.fake; ++i)
        if (!expected[i]) expected[i] = true, ++fake;
    for (std::size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(tiles[i]->MaskCount() > 0, expected[i]) << i;
}

// At level 10 the masks appear on the second stage, while the first shows only the total. With
// both counts at zero the counter is hidden, yet its text is still written, as 1/0.
INSTANTIATE_TEST_SUITE_P(
    Levels, GameWindowGold,
    ::testing::Values(GoldCase{"SecondStageRealAndFake", 10, 3, 2, 1, false, true, "1/5", 5},
                      GoldCase{"FirstStageShowsTheTotalOnly", 10, 3, 2, 0, false, true, "0/5", 0},
                      GoldCase{"OnlyFake", 10, 0, 2, 1, false, true, "1/2", 2},
                      GoldCase{"OneStageLevelHasNoMasks", 1, 3, 2, 0, false, true, "0/5", 0},
                      GoldCase{"NoGoldHidesTheCounter", 7, 0, 0, 1, false, false, "1/0", 0},
                      GoldCase{"DailyHasNoGold", 10, 3, 2, 0, true, false, "0/0", 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameWindowTest, TheReshuffleKeepsEveryKindsCountAndTheMasks) {
    SetLevel(10);
    Show();
    ASSERT_TRUE(BuildDone());
    ASSERT_TRUE(LoadStage(10, 1, 0.4f));
    // Counts tiles by kind and mask count together, so a mask that moved to another kind changes
    // the result.
    auto census = [this] {
        std::map<std::pair<int, int>, int> counts;
        for (const Cell* cell : Tiles()) ++counts[{cell->Id(), cell->MaskCount()}];
        return counts;
    };
    // Kinds are also counted alone, so a failure shows whether the kinds or the masks went wrong.
    std::map<int, int> kinds;
    for (const Cell* cell : Tiles()) ++kinds[cell->Id()];
    const auto before = census();
    window->RandomAllCellIds();
    std::map<int, int> after;
    int masked = 0;
    for (const Cell* cell : Tiles()) {
        ++after[cell->Id()];
        masked += cell->MaskCount() > 0 ? 1 : 0;
    }
    EXPECT_EQ(after, kinds);
    // Level 10 is used with its table unedited here, and its second stage carries five masks.
    EXPECT_EQ(masked, 5);
    // Stricter than the two checks above: if a mask moved from kind 5 to kind 6, both of those
    // would still pass.
    EXPECT_EQ(census(), before);
}

}  // namespace
