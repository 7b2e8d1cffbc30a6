/*
 * Tests one layer of tiles on the board: whether it covers a position, the order it lists its
 * tiles in, the sibling index for a key, its name, shuffling and the slide into place. Tiles are
 * created through the fixture's MakeCell, which puts them in the layer under their key, and the
 * tests then question or change the layer directly. Several tests rest on the listing order, which
 * follows the places in the layer and not the keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "play/Block.h"
#include "play/Cell.h"
#include "tests/board/BoardFixture.h"

namespace {

using board_testing::BoardTest;
using board_testing::Tile;

// Keys count in half tiles, so a tile is two steps wide and high. A position is covered when a
// held tile lies less than two steps away on both axes, and fully covered when the held tiles
// together hide its whole area.
struct CoverCase {
    const char* name;
    std::vector<Vector2Int> held;
    // The position being asked about; the layer need not hold a tile there.
    Vector2Int asked;
    bool covered;
    bool fullCovered;
};

class BlockCover : public BoardTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(BlockCover, AnswersBothCoverQuestions) {
    for (Vector2Int key : GetParam().held) MakeCell(Tile(key.x, key.y));
    EXPECT_EQ(Layer(0).IsCovered(GetParam().asked), GetParam().covered);
    EXPECT_EQ(Layer(0).IsFullCovered(GetParam().asked), GetParam().fullCovered);
}

// Tiles at (-1, 0) and (1, 0) each hide one half of (0, 0), which makes full cover. Tiles at (0,
// 1) and (1, 0) hide two overlapping halves and leave the quarter towards (-1, -1) open. Three
// corner tiles likewise leave the quarter towards (1, -1) open.
INSTANTIATE_TEST_SUITE_P(
    Keys, BlockCover,
    ::testing::Values(CoverCase{"StraightAbove", {{0, 0}}, {0, 0}, true, true},
                      CoverCase{"CornerOverlap", {{0, 0}}, {1, 1}, true, false},
                      CoverCase{"LowerCorner", {{0, 0}}, {-1, -1}, true, false},
                      CoverCase{"HalfBeside", {{0, 0}}, {1, 0}, true, false},
                      CoverCase{"TwoHalvesAway", {{0, 0}}, {2, 0}, false, false},
                      CoverCase{"OffByOneAndTwo", {{0, 0}}, {-1, 2}, false, false},
                      CoverCase{"SideBySide", {{-1, 0}, {1, 0}}, {0, 0}, true, true},
                      CoverCase{"OneSideOnly", {{-1, 0}}, {0, 0}, true, false},
                      CoverCase{"AboveAndBelow", {{0, 1}, {0, -1}}, {0, 0}, true, true},
                      CoverCase{"AboveAndSide", {{0, 1}, {1, 0}}, {0, 0}, true, false},
                      CoverCase{"FourQuarters", {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}, {0, 0}, true, true},
                      CoverCase{"ThreeQuarters", {{-1, 1}, {1, 1}, {-1, -1}}, {0, 0}, true, false},
                      CoverCase{"Empty", {}, {0, 0}, false, false}),
    [](const auto& info) { return info.param.name; });

// Lists the keys in the order of Cells(), as a copy that later changes to the layer don't touch.
std::vector<Vector2Int> Keys(const Block& block) {
    std::vector<Vector2Int> keys;
    for (const Cell* cell : block.Cells()) keys.push_back(cell->Key());
    return keys;
}

class BlockTiles : public BoardTest {};

TEST_F(BlockTiles, KeepTheOrderOfAddingAndRefillTheLastFreedPlaceFirst) {
    Cell& a = MakeCell(Tile(0, 0));
    MakeCell(Tile(2, 0));
    Cell& c = MakeCell(Tile(4, 0));
    MakeCell(Tile(6, 0));
    Block& layer = Layer(0);
    EXPECT_EQ(Keys(layer), (std::vector<Vector2Int>{{0, 0}, {2, 0}, {4, 0}, {6, 0}}));

    // Frees the first and the third place. The listing passes over empty places, so the other
    // tiles keep their order.
    a.RemoveFromBlock();
    c.RemoveFromBlock();
    EXPECT_EQ(Keys(layer), (std::vector<Vector2Int>{{2, 0}, {6, 0}}));

    // c was freed last, so the first tile added takes its place, the second a's.
    MakeCell(Tile(10, 0));
    MakeCell(Tile(12, 0));
    EXPECT_EQ(Keys(layer), (std::vector<Vector2Int>{{12, 0}, {2, 0}, {10, 0}, {6, 0}}));

    // Both freed places are taken again by now, so this tile goes to the end.
    Cell& e = MakeCell(Tile(8, 0));
    EXPECT_EQ(Keys(layer).back(), e.Key());
}

TEST_F(BlockTiles, ATakenKeyKeepsItsFirstTileWithAnError) {
    // The two tiles differ in kind and are compared by address, so the layer can be seen to keep
    // the first one rather than a tile with an equal key.
    Cell& first = MakeCell(Tile(0, 0, 0, 1));
    Cell& second = MakeCell(Tile(0, 0, 0, 2));
    EXPECT_TRUE(app.Logs().Contains("already holds a tile"));
    ASSERT_EQ(Layer(0).Cells().size(), 1u);
    EXPECT_EQ(Layer(0).Cells().front(), &first);
    EXPECT_NE(Layer(0).Cells().front(), &second);
}

TEST_F(BlockTiles, RemovingAnAbsentKeyChangesNothing) {
    MakeCell(Tile(0, 0));
    Layer(0).RemoveCell({5, 5});
    EXPECT_EQ(Keys(Layer(0)), (std::vector<Vector2Int>{{0, 0}}));
}

TEST_F(BlockTiles, SiblingIndexFollowsTheCreationOrderOfTheRecords) {
    // Creation order: x - y rising, then x.
    for (Vector2Int key : std::vector<Vector2Int>{{2, 0}, {0, 2}, {-2, 2}, {0, 0}, {2, 2}}) MakeCell(Tile(key.x, key.y));
    // (0, 0) and (2, 2) both have x - y = 0, so the smaller x goes first. (9, 9) is not held and
    // gets 5, the number of tiles, although its difference of 0 would sort it before (2, 0).
    const std::vector<std::pair<Vector2Int, int>> expected{
        {{-2, 2}, 0}, {{0, 2}, 1}, {{0, 0}, 2}, {{2, 2}, 3}, {{2, 0}, 4}, {{9, 9}, 5}};
    for (const auto& [key, index] : expected)
        EXPECT_EQ(Layer(0).GetSiblingIndex(key), index) << key.x << "," << key.y;
}

struct NameCase {
    int id;
    const char* name;
};

class BlockNames : public BoardTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(BlockNames, CarryTheIdInTwoDigits) {
    auto made = engine::core::Templates::Instantiate(PlayTemplates::BlockPath, &container->transform());
    // Switched off first so that the check below can tell that Init switches it on.
    made->SetActive(false);
    BlockInfo info;
    info.id = GetParam().id;
    made->GetComponent<Block>()->Init(info);
    EXPECT_EQ(made->name(), GetParam().name);
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(made->transform().GetSiblingIndex(), container->transform().childCount() - 1);
}

INSTANTIATE_TEST_SUITE_P(Ids, BlockNames, ::testing::Values(NameCase{3, "Block_03"}, NameCase{12, "Block_12"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockTiles, ClearForgetsTilesAndRecord) {
    MakeCell(Tile(0, 0));
    Block& layer = Layer(0);
    layer.Clear();
    EXPECT_TRUE(layer.Cells().empty());
    EXPECT_FALSE(layer.blockInfo.has_value());
    // Without a record the id reads -1. The log is looked at last, after the id has been asked for
    // in that state.
    EXPECT_EQ(layer.Id(), -1);
    EXPECT_TRUE(app.Logs().Contains("no layer record"));
}

TEST_F(BlockTiles, ShuffleKeepsEveryKindAndMaskCount) {
    const std::vector<int> kinds{1, 1, 1, 2, 2, 2, 3, 3, 3};
    std::vector<Cell*> tiles;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        tiles.push_back(&MakeCell(Tile(static_cast<int>(i) * 2, 0, 0, kinds[i])));
    // Gives two tiles masks, with counts 4 and 2 and pictures 7 and 9. Their kinds stay 1 and 2 as
    // before, so there are still three tiles of each kind.
    tiles[1]->ResetId(1, 4, 7);
    tiles[5]->ResetId(2, 2, 9);

    // The outcome is random, so the checks look only at what any shuffle must keep.
    Layer(0).RandomCellIds();

    std::map<int, int> kindCount;
    std::vector<int> masks;
    for (const Cell* cell : Layer(0).Cells()) {
        ++kindCount[cell->Id()];
        if (cell->MaskCount() != 0) {
            masks.push_back(cell->MaskCount());
            EXPECT_EQ(cell->maskId, 9) << "the last masked tile met gives every mask its picture";
        }
    }
    // The masks may end up on any tiles and in any order, so the counts are sorted before
    // comparing.
    std::sort(masks.begin(), masks.end());
    EXPECT_EQ(kindCount, (std::map<int, int>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(masks, (std::vector<int>{2, 4}));
}

struct SlideCase {
    int direction;
    engine::core::Vector3 start;
};

class BlockSlide : public BoardTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(BlockSlide, StartsOneResolutionOffOnItsSideAndEndsAtRest) {
    Block& layer = Layer(0, GetParam().direction);
    int ended = 0;
    // The callback counts its calls instead of setting a flag, so a second call would be noticed.
    layer.MoveIn(0.2f, 0.5f, [&ended] { ++ended; });
    // No frame has been stepped yet: MoveIn itself must put the layer at its starting point, or it
    // would show at rest first.
    board_testing::ExpectNear(layer.rtf->localPosition(), GetParam().start);
    // The two times add up to 0.7 s. The callback must still be silent at 0.65 s and have run once
    // by 0.75 s.
    app.StepSeconds(0.65);
    EXPECT_EQ(ended, 0);
    app.StepSeconds(0.1);
    EXPECT_EQ(ended, 1);
    board_testing::ExpectNear(layer.rtf->localPosition(), {0, 0, 0});
}

// Directions 0 and 1 start a full 1920 away vertically, 2 and 3 a full 1080 away horizontally.
// Direction 5 is none of these: the layer starts at rest, yet the callback must still come at the
// usual time.
INSTANTIATE_TEST_SUITE_P(Directions, BlockSlide,
                         ::testing::Values(SlideCase{0, {0, 1920, 0}}, SlideCase{1, {0, -1920, 0}},
                                           SlideCase{2, {-1080, 0, 0}}, SlideCase{3, {1080, 0, 0}},
                                           SlideCase{5, {0, 0, 0}}),
                         [](const auto& info) { return "Direction" + std::to_string(info.param.direction); });

}  // namespace
