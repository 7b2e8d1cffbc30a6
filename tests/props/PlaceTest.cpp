/*
 * Checks how the Place prop moves tray tiles into the row below the board. The first suite feeds
 * CalculatePlaceCellInfos bare counts and slots and compares the slots it chooses; the later tests
 * play whole boards through the fixture and follow the tiles as they rise, stack into a second
 * layer, return by undo or are placed by a retry. The slot list m_PlaceCellInfos ties these
 * together: a place fills it, a pick from the row frees an entry and an undo takes it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "play/GameWindow.h"
#include "play/PlaceCellInfo.h"
#include "tests/props/PropsFixture.h"
#include "tests/support/HeadlessApp.h"

namespace {

using Slot = std::pair<int, int>;

// A slot is (layer, index), with index -1, 0 and 1 giving three slots to a layer.
struct SlotCase {
    const char* name;
    int trayTiles;
    std::vector<Slot> occupied;
    std::vector<Slot> chosen;
};

class PlaceSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(PlaceSlots, TakesTheLowestFreeSlotsForAtMostThreeTrayTiles) {
    const SlotCase& c = GetParam();
    support::HeadlessApp app;
    auto& window = engine::core::GameObject::CreateWithRectTransform("GameWindow").AddComponent<GameWindow>();
    // Only the number of tray entries matters here, so empty handles will do.
    for (int i = 0; i < c.trayTiles; ++i) window.resultCells.emplace_back();
    for (const auto& [block, index] : c.occupied) window.m_PlaceCellInfos.emplace_back(block, index, nullptr);
    std::vector<Slot> chosen;
    for (const PlaceCellInfo& slot : window.CalculatePlaceCellInfos()) {
        chosen.emplace_back(slot.blockId, slot.index);
        // The calculation only picks slots; no tile is attached to them yet.
        EXPECT_FALSE(slot.cell);
    }
    EXPECT_EQ(chosen, c.chosen);
}

// Free slots are taken layer by layer, from -1 to 1. With (0,0) and (1,-1) occupied and three
// tiles, that gives (0,-1), (0,1), then (1,0), skipping the taken ones. Five tiles still give
// three slots.
INSTANTIATE_TEST_SUITE_P(
    Trays, PlaceSlots,
    ::testing::Values(SlotCase{"EmptyTray", 0, {}, {}}, SlotCase{"TwoTilesFirstPlace", 2, {}, {{0, -1}, {0, 0}}},
                      SlotCase{"ThreeTilesAfterTwo", 3, {{0, -1}, {0, 0}}, {{0, 1}, {1, -1}, {1, 0}}},
                      SlotCase{"FiveTilesStillThreeSlots", 5, {{0, -1}, {0, 0}}, {{0, 1}, {1, -1}, {1, 0}}},
                      SlotCase{"FillsTheGapsFirst", 3, {{0, 0}, {1, -1}}, {{0, -1}, {0, 1}, {1, 0}}},
                      SlotCase{"OneTileIntoTheMiddleGap", 1, {{0, -1}, {0, 1}}, {{0, 0}}},
                      SlotCase{"OnToALayerAboveTheRow", 7, {{0, -1}, {0, 0}, {0, 1}, {1, 0}}, {{1, -1}, {1, 1}, {2, -1}}}),
    [](const auto& info) { return info.param.name; });

class Place : public props_testing::PropsTest {};

TEST_F(Place, RaisesTheFirstTrayTilesOneAfterAnotherAndTheRestClosesUp) {
    Board("AAABBBCCCDDD");
    SetProps(2, 2);
    Send("ABCD");
    // Lets the four tiles finish their flights before the click.
    app.StepSeconds(1.0);
    ASSERT_EQ(Tray(), "ABCD");
    // Kept to show that the front tray tile goes to the first slot.
    const Cell* first = window->resultCells.front().Get();
    window->OnClickPlace();
    EXPECT_EQ(Tray(), "D");
    EXPECT_TRUE(window->moveCells.size() == 1 && window->moveCells.front()->Id() == Kind('D'))
        << "tiles in the place row can no longer be undone";
    ASSERT_EQ(window->m_PlaceCellInfos.size(), 3u);
    EXPECT_EQ(window->m_PlaceCellInfos[0].cell.Get(), first);
    app.StepSeconds(1.0);
    for (const PlaceCellInfo& slot : window->m_PlaceCellInfos) {
        const Cell& cell = *slot.cell;
        SCOPED_TRACE(slot.index);
        EXPECT_TRUE(cell.IsPlaceCell);
        // Keys count two columns to a tile, so indices -1, 0 and 1 sit at x = -2, 0 and 2, on a
        // row past the board's rowCount.
        EXPECT_EQ(cell.Key(), (Vector2Int{2 * slot.index, -window->levelInfo->rowCount - 3}));
        EXPECT_EQ(cell.GetBlock(), window->m_Blocks[0].Get());
        board_testing::ExpectNear(cell.rtf->localPosition(), cell.TargetPosition());
        EXPECT_TRUE(cell.Interactable()) << "the place row is picked from again";
    }
    // D closed up into slot 0.
    EXPECT_NEAR(window->resultCells.front()->rtf->localPosition().x, window->CalculateResultX(0), 1.0);
    EXPECT_EQ(Props(2), 1);
}

TEST_F(Place, ALayerIsAddedWhenTheRowOfTheBoardLayersIsFull) {
    Board("AAABBBCCCDDD");
    SetCoins(1000);
    Send("ABC");
    window->OnClickPlace();
    // A, B and C fill the three slots of layer 0, so D has to start layer 1, which the one-layer
    // board does not have yet.
    Send("D");
    window->OnClickPlace();
    ASSERT_EQ(window->m_Blocks.size(), 2u);
    EXPECT_EQ(window->m_Blocks[1]->Id(), 1);
    app.StepSeconds(1.0);
    const Cell& upper = *window->m_PlaceCellInfos.back().cell;
    EXPECT_EQ(upper.BlockId(), 1);
    // Slot index -1 again, so D lies right over A, the front entry.
    EXPECT_EQ(upper.Key().x, -2);
    EXPECT_FALSE(window->m_PlaceCellInfos.front().cell->Interactable()) << "the tile above covers column -1";
    // No prop is owned, so both clicks are paid: 1000 - 120 = 880.
    EXPECT_EQ(Coins(), 1000 - 2 * 60);
}

TEST_F(Place, UndoBackToAPlaceSlotTakesTheSlotAgainSoALaterPlaceChoosesAnother) {
    Board("AAABBBCCCDDD");
    // Pays for two places and one undo, since the player owns no props.
    SetCoins(1000);
    Send("AB");
    window->OnClickPlace();
    app.StepSeconds(1.0);
    Cell* placed = window->m_PlaceCellInfos.front().cell.Get();
    ASSERT_EQ(placed->Key().x, -2);
    // Picks A back out of the row, which leaves B's slot as the only entry.
    window->PutIntoResult(*placed);
    window->AdjustResultPosition();
    ASSERT_EQ(window->m_PlaceCellInfos.size(), 1u) << "a pick frees the slot";
    window->OnClickUndo();
    app.StepSeconds(1.5);
    ASSERT_EQ(window->m_PlaceCellInfos.size(), 2u);
    // The slot returns ahead of B's, not at the end, so the list stays in slot order.
    EXPECT_EQ(window->m_PlaceCellInfos.front().cell.Get(), placed);
    board_testing::ExpectNear(placed->rtf->localPosition(), placed->TargetPosition());

    Send("C");
    window->OnClickPlace();
    app.StepSeconds(1.0);
    ASSERT_EQ(window->m_PlaceCellInfos.size(), 3u);
    // Slots -1 and 0 are held by A and B again. Had the undo not reclaimed -1, C would have been
    // sent there, onto A's key.
    EXPECT_EQ(window->m_PlaceCellInfos.back().index, 1);
    EXPECT_FALSE(app.Logs().Contains(engine::core::LogLevel::Error, "taken")) << "no two tiles on one key";
    // The layer and the window must agree on the tiles on the board, with none lost or held twice.
    EXPECT_EQ(window->m_Blocks[0]->Cells().size(), window->m_Cells.size());
}

TEST_F(Place, RetryPlaceChargesNothing) {
    Board("AAABBBCCCDDD");
    SetProps(2, 1);
    SetCoins(100);
    Send("AB");
    window->RetryPlace();
    EXPECT_EQ(Tray(), "");
    EXPECT_EQ(window->m_PlaceCellInfos.size(), 2u);
    // The tiles rise as after a click, yet neither the prop nor the coins are touched.
    EXPECT_EQ(Props(2), 1);
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(window->clock->dailyCoroutine) << "outside the daily no countdown starts";
}

}  // namespace
