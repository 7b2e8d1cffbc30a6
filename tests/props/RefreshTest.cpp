/*
 * Checks that a board refresh can be interrupted. The parameterised test picks a tile at different
 * moments during or after the refresh and expects it to end upright in the tray while the rest of
 * the board settles; the other loads a stage while a refresh is running and expects the refresh to
 * stop for good. Both use twelve tiles, one of them covering another, and start the refresh
 * through the button.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/Time.h"
#include "play/GameWindow.h"
#include "tests/props/PropsFixture.h"

namespace {

struct PickCase {
    const char* name;
    // Seconds after the click.
    double pickAt;
};

class RefreshPick : public props_testing::PropsTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(RefreshPick, ThePickedTileLandsUprightAndTheBoardSettlesWithEveryKindInThrees) {
    // The tile at (-5, 0) lies fully under the one above it.
    Board("AAABBBCCCDD", {{1, -5, 0}}, "D");
    SetProps(3, 1);
    Cell* hidden = nullptr;
    for (const auto& cell : window->m_Cells)
        if (cell->BlockId() == 0 && cell->Key() == Vector2Int{-5, 0}) hidden = cell.Get();
    ASSERT_NE(hidden, nullptr);
    window->OnClickRefresh();
    EXPECT_TRUE(window->isRefreshingCell);
    // A covered tile is switched off while the refresh runs and must be on again once it has
    // ended.
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"click", "rotate"}));

    app.StepSeconds(GetParam().pickAt);
    Cell* picked = nullptr;
    // No break, so the last pickable tile that is showing wins. Which one it is does not matter to
    // the checks below.
    for (const auto& cell : window->m_Cells)
        if (cell->Interactable() && cell->gameObject().activeSelf()) picked = cell.Get();
    ASSERT_NE(picked, nullptr);
    window->PutIntoResult(*picked);
    window->AdjustResultPosition();

    // Long enough for both the rest of the refresh and the flight to the tray, even for the
    // earliest pick.
    app.StepSeconds(2.0);
    EXPECT_FALSE(window->isRefreshingCell);
    EXPECT_TRUE(hidden->gameObject().activeSelf());
    ASSERT_EQ(window->resultCells.size(), 1u);
    EXPECT_EQ(window->resultCells.front().Get(), picked);
    // The remainder by 360 lets a tile that ended on a whole number of turns count as upright.
    EXPECT_NEAR(std::fmod(picked->rtf->localEulerAngles().z, 360.0f), 0, 1e-3);
    EXPECT_EQ(&picked->rtf->parent()->gameObject(), &window->rtfResultContent->gameObject());
    std::map<int, int> kinds;
    // The picked tile has left m_Cells, so it is counted by itself; together with the other eleven
    // it makes twelve.
    ++kinds[picked->Id()];
    for (const auto& cell : window->m_Cells) {
        SCOPED_TRACE(cell->gameObject().name());
        ++kinds[cell->Id()];
        EXPECT_EQ(&cell->rtf->parent()->gameObject(), &cell->GetBlock()->gameObject());
        board_testing::ExpectNear(cell->rtf->localPosition(), cell->TargetPosition());
        EXPECT_NEAR(std::fmod(cell->rtf->localEulerAngles().z, 360.0f), 0, 1e-3);
    }
    // A refresh may change the kinds, but a count that is no multiple of three would leave tiles
    // that can't be cleared.
    for (const auto& [kind, count] : kinds) EXPECT_EQ(count % 3, 0) << kind;
    EXPECT_EQ(Props(3), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, RefreshPick,
                         ::testing::Values(PickCase{"WhileSpinningOut", 0.1}, PickCase{"WhileSettling", 0.7},
                                           PickCase{"AfterTheRefresh", 1.2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RefreshPick, AStageLoadEndsARunningRefresh) {
    Board("AAABBBCCCDD", {{1, -5, 0}}, "D");
    SetProps(3, 1);
    // Taken before the click, because the build below uses up an unknown share of the time and the
    // remaining wait is worked out from this moment.
    const double clicked = engine::core::Time::time();
    window->OnClickRefresh();
    app.StepSeconds(0.2);
    window->AutoLoadLevel();
    EXPECT_FALSE(window->isRefreshingCell);
    ASSERT_TRUE(BuildDone());
    // Past the end the refresh would have had; the new board waits for its entry.
    app.StepSeconds(clicked + 1.2 - engine::core::Time::time());
    // The entry is still pending, so every tile must be off; one switched on would point to the
    // old refresh still at work.
    ASSERT_TRUE(window->IsInvoking("PlayMoveIn"));
    for (const auto& cell : window->m_Cells) EXPECT_FALSE(cell->gameObject().activeSelf());
    EXPECT_FALSE(window->isRefreshingCell);
}

}  // namespace
