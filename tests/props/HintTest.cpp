/*
 * Checks when a hint or a removal is possible, which tiles a hint sends to the tray, and how it is
 * paid for. Tests lay out a board and send tiles by letter, then ask or click before anything
 * lands, so complete triples may still be in the tray. A hint needs room for the tiles it adds:
 * those unmatched plus those missing from a kind must not exceed seven. It uses up an owned hint
 * if there is one and none is flying, and otherwise costs coins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "play/GameWindow.h"
#include "tests/props/PropsFixture.h"

namespace {

struct TrayCase {
    const char* name;
    std::string board;
    // Sent to the tray before the question; nothing lands.
    std::string tray;
    bool canRemind;
    bool canRemove;
};

class HintRoom : public props_testing::PropsTest, public ::testing::WithParamInterface<TrayCase> {};

TEST_P(HintRoom, AnswersFromTheTrayKinds) {
    const TrayCase& c = GetParam();
    Board(c.board);
    Send(c.tray);
    // Makes sure nothing has vanished yet, since the flying triple case needs all eight tiles in
    // the tray.
    ASSERT_EQ(Tray().size(), c.tray.size());
    EXPECT_EQ(window->CanRemind(), c.canRemind);
    EXPECT_EQ(window->CanRemove(), c.canRemove);
}

// Six singles need two more for any kind, which makes eight and is refused; with a pair among six,
// one more makes seven and fits. The two answers differ only on the empty board, where there is no
// tile left to hint at.
INSTANTIATE_TEST_SUITE_P(
    Trays, HintRoom,
    ::testing::Values(TrayCase{"EmptyTray", "AAABBB", "", true, true},
                      // 5 unmatched and 2 more for A: 7 fits.
                      TrayCase{"FiveSingles", "AAABBBCCCDDDEEE", "ABCDE", true, true},
                      // 7 unmatched, 1 more for any pair: 8 does not.
                      TrayCase{"ThreePairsAndASingle", "AAABBBCCCDDD", "AABBCCD", false, false},
                      TrayCase{"SixSinglesNoPair", "AAABBBCCCDDDEEEFFF", "ABCDEF", false, false},
                      TrayCase{"SixWithAPair", "AAABBBCCCDDDEEE", "AABCDE", true, true},
                      // A complete triple counts nothing: 4 unmatched.
                      TrayCase{"EightWithAFlyingTriple", "AAABBBCCCDDDEEEFFF", "AAABCDEF", true, true},
                      TrayCase{"EmptyBoard", "AAA", "AAA", false, true}),
    [](const auto& info) { return info.param.name; });

struct HintCase {
    const char* name;
    std::string board;
    std::string tray;
    // The tray right after the hint, before anything lands.
    std::string after;
    bool charged;
};

class Hint : public props_testing::PropsTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Hint, SendsTheTilesThatCompleteAKind) {
    const HintCase& c = GetParam();
    Board(c.board);
    SetCoins(100);
    Send(c.tray);
    // Sending tiles may log too, so the events compared below are only those of the click.
    app.Logs().Clear();
    window->OnClickRemind();
    EXPECT_EQ(Tray(), c.after);
    // A hint costs 60 coins. The click is reported even when nothing is sent, the purchase only
    // when coins were taken.
    EXPECT_EQ(Coins(), c.charged ? 40 : 100);
    std::vector<std::string> events{"click_props_hint"};
    if (c.charged) events.push_back("qim_purchase_hint");
    EXPECT_EQ(Events(), events);
}

INSTANTIATE_TEST_SUITE_P(
    Trays, Hint,
    ::testing::Values(
        // Only A has three free tiles.
        HintCase{"EmptyTrayThreeFreeOfAKind", "AAABBCCDD", "", "AAA", true},
        HintCase{"ThreeSinglesGetTwoMoreOfTheFirst", "AAABBBCCC", "ABC", "AAABC", true},
        HintCase{"SixWithAPairGetsTheThird", "AAABBBCCCDDDEEE", "AABCDE", "AAABCDE", true},
        HintCase{"SixSinglesNoRoom", "AAABBBCCCDDDEEEFFF", "ABCDEF", "ABCDEF", false},
        // The triple is complete though still flying: nothing to send, nothing paid.
        HintCase{"TripleInFlight", "AAABBB", "AAAB", "AAAB", false}),
    [](const auto& info) { return info.param.name; });

// With no kind complete among the free tiles, the hint may reach under the upper layer. Which kind
// it picks isn't fixed, so the checks follow the first letter in the tray.
TEST_F(Hint, WithNoFreeTripleTheFirstFreeTileIsJoinedByTwoOfItsKindCoveredOrNot) {
    // Each kind has two free tiles and one under the upper layer.
    Board("ABCABC", {{1, -5, 0}, {1, -3, 0}, {1, -1, 0}}, "ABC");
    SetProps(4, 1);
    window->OnClickRemind();
    const std::string tray = Tray();
    ASSERT_EQ(tray.size(), 3u);
    EXPECT_EQ(tray, std::string(3, tray[0]));
    EXPECT_EQ(OnBoard(tray[0]), 0) << "the covered one came too";
    EXPECT_EQ(Props(4), 0);
}

TEST_F(Hint, AnOwnedHintIsFlyingUntilItsLastTileLandsAndMeanwhileHintsAreBought) {
    Board("AAABBBCCCDDD");
    SetProps(4, 2);
    SetCoins(100);
    Send("A");
    window->OnClickRemind();
    EXPECT_EQ(Tray(), "AAA");
    // The flag stays set while hinted tiles fly and is cleared by the last landing.
    EXPECT_TRUE(window->isRemindingCellMoving);
    EXPECT_EQ(Props(4), 1);
    ASSERT_TRUE(app.RunUntil([this] { return !window->isRemindingCellMoving; }, 3));
    app.StepSeconds(1);
    EXPECT_EQ(Tray(), "");

    Send("B");
    // Set by hand to stand for a hint in flight. The owned hint must then stay at 1 and the price
    // be taken from the coins, 100 to 40.
    window->isRemindingCellMoving = true;
    window->OnClickRemind();
    EXPECT_EQ(Tray(), "BBB");
    EXPECT_EQ(Props(4), 1);
    EXPECT_EQ(Coins(), 40);
}

// A tile taken back never lands, so the undo itself has to clear the flag; left set, it would make
// later hints cost coins despite owned ones.
TEST_F(Hint, UndoOfTheTileCarryingTheFlagClearsIt) {
    Board("AAABBBCCCDDD");
    SetProps(4, 1);
    SetProps(1, 5);
    Send("A");
    window->OnClickRemind();
    ASSERT_TRUE(window->isRemindingCellMoving);
    // Take back every hinted tile before any lands.
    window->OnClickUndo();
    window->OnClickUndo();
    EXPECT_FALSE(window->isRemindingCellMoving);
}

// FindRemind is called directly, without the room check that refuses this tray, to show that it
// returns an empty result and logs an error.
TEST_F(Hint, SixTraySinglesLogTheMissingPair) {
    Board("AAABBBCCCDDDEEEFFF");
    Send("ABCDEF");
    EXPECT_TRUE(window->FindRemind().empty());
    EXPECT_TRUE(app.Logs().Contains(engine::core::LogLevel::Error, "Could not find correct cell"));
}

}  // namespace
