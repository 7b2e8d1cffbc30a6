/*
 * Checks what the Undo prop takes back and where the tiles end up: a tile still in flight, the
 * last pick left after a triple has vanished, and a pick from the middle of the tray. Tray
 * contents are checked right after the click, while positions are read only after stepping time,
 * since the tiles travel there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "play/GameWindow.h"
#include "tests/props/PropsFixture.h"

namespace {

class Undo : public props_testing::PropsTest {
protected:
    // Compares by address, so it tells whether this very tile is on the board again, not just one
    // of its kind.
    bool Holds(const Cell* cell) const {
        return std::any_of(window->m_Cells.begin(), window->m_Cells.end(),
                           [cell](const auto& held) { return held.Get() == cell; });
    }
};

TEST_F(Undo, ATileStillFlyingTurnsBackToItsPlaceAtFullSize) {
    Board("AAABBBCCCDDD");
    SetProps(1, 1);
    Cell* cell = Take('B');
    // Key and position are noted before the pick, to be compared once the tile is back.
    const Vector2Int key = cell->Key();
    const engine::core::Vector3 home = cell->TargetPosition();
    Send("B");
    // Two frames start the flight without letting it land.
    app.StepFrames(2);
    ASSERT_EQ(window->moveToResultCells.size(), 1u) << "still flying";
    window->OnClickUndo();
    EXPECT_TRUE(window->resultCells.empty());
    EXPECT_TRUE(window->moveCells.empty());
    EXPECT_TRUE(window->moveToResultCells.empty());
    EXPECT_TRUE(Holds(cell));
    app.StepSeconds(2);
    EXPECT_EQ(cell->Key(), key);
    EXPECT_EQ(cell->GetBlock(), window->m_Blocks[0].Get());
    EXPECT_EQ(&cell->rtf->parent()->gameObject(), &window->m_Blocks[0]->gameObject());
    board_testing::ExpectNear(cell->rtf->localPosition(), home);
    EXPECT_NEAR(cell->rtf->localScale().x, 1, 1e-5);
    EXPECT_TRUE(cell->Interactable());
    EXPECT_EQ(Tray(), "") << "the cancelled flight never lands";
    EXPECT_EQ(Props(1), 0);
}

TEST_F(Undo, AfterATripleItTakesBackTheLastTileStillInTheTray) {
    Board("AAABBBCCCDDD");
    SetProps(1, 2);
    Send("CBAAA");
    // The three A's vanish in this time, leaving C and B, with B the later pick.
    app.StepSeconds(2);
    ASSERT_EQ(Tray(), "CB");
    window->OnClickUndo();
    EXPECT_EQ(Tray(), "C");
    EXPECT_EQ(OnBoard('B'), 3);
    app.StepSeconds(2);
    window->OnClickUndo();
    EXPECT_EQ(Tray(), "");
    // The second undo takes C, not an A.
    EXPECT_EQ(OnBoard('A'), 0) << "a vanished tile never comes back";
    EXPECT_EQ(Props(1), 0);
    // Twelve tiles less the vanished triple.
    EXPECT_EQ(window->m_Cells.size(), 9u);
}

TEST_F(Undo, TheTilesBehindCloseUpWhenItArrives) {
    Board("AAABBBCCCDDD");
    SetCoins(100);
    // The second A joins behind the first, in slot 1.
    Send("ABCA");
    app.StepSeconds(2);
    ASSERT_EQ(Tray(), "AABC");
    window->OnClickUndo();
    // No prop is owned, so the undo is bought for 20.
    EXPECT_EQ(Coins(), 80);
    // The last pick was the A in slot 1, so B and C move from slots 2 and 3 to 1 and 2.
    EXPECT_EQ(Tray(), "ABC");
    app.StepSeconds(2);
    int slot = 0;
    for (const auto& cell : window->resultCells)
        EXPECT_NEAR(cell->rtf->localPosition().x, window->CalculateResultX(slot++), 1.0);
}

}  // namespace
