/*
 * Clicks the four prop buttons of the play window and checks what each click costs. One suite
 * crosses every prop with three ways of paying on a board where the prop can act; the other clicks
 * where the prop cannot act and expects props, coins and tray unchanged. Both set counts and coins
 * first, then send tiles to the tray, then clear logs and sound starts just before the click,
 * because Events, Sounds and ShopRequested read everything recorded since the last clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "play/GameWindow.h"
#include "tests/props/PropsFixture.h"

namespace {

struct PropCase {
    const char* name;
    int id;
    // A member pointer lets one test body run each handler, called through the window as `->*`.
    void (GameWindow::*click)();
    int price;
    const char* clickEvent;
    const char* purchaseEvent;
    // Whether the prop acted, read right after the click.
    bool (*acted)(const GameWindow&);
};

// Owned has one prop and 100 coins, Coins no prop and 100 coins, Short no prop and one coin less
// than the price.
enum class Funding { Owned, Coins, Short };

const PropCase Props[] = {
    {"Undo", 1, &GameWindow::OnClickUndo, 20, "click_props_undo", "qim_purchase_undo",
     [](const GameWindow& w) { return w.resultCells.empty(); }},
    {"Place", 2, &GameWindow::OnClickPlace, 60, "click_props_place", "qim_purchase_place",
     [](const GameWindow& w) { return w.m_PlaceCellInfos.size() == 1; }},
    {"Refresh", 3, &GameWindow::OnClickRefresh, 10, "click_props_reset", "qim_purchase_reset",
     [](const GameWindow& w) { return w.isRefreshingCell; }},
    {"Hint", 4, &GameWindow::OnClickRemind, 60, "click_props_hint", "qim_purchase_hint",
     [](const GameWindow& w) { return w.resultCells.size() == 3; }},
};

class Paying : public props_testing::PropsTest, public ::testing::WithParamInterface<std::tuple<PropCase, Funding>> {};

TEST_P(Paying, UsesAnOwnedPropElseCoinsElseOpensTheShop) {
    const auto& [prop, funding] = GetParam();
    Board("AAABBBCCCDDD");
    // For Undo, Short means 19 coins against a price of 20. The 100 covers the dearest prop at 60,
    // and in the Owned case it shows that coins stay untouched while a prop is left.
    const int coins = funding == Funding::Short ? prop.price - 1 : 100;
    SetCoins(coins);
    SetProps(prop.id, funding == Funding::Owned ? 1 : 0);
    // Undo needs a pick to take back and Place a tile to raise; Hint is expected to bring this one
    // tile up to three.
    Send("A");
    app.Logs().Clear();
    app.Audio().ClearStarts();

    (window.Get()->*prop.click)();

    std::vector<std::string> events{prop.clickEvent};
    // The vectors are compared in order, so the click event has to come before the purchase or the
    // shop event.
    if (funding == Funding::Coins) events.push_back(prop.purchaseEvent);
    if (funding == Funding::Short) events.push_back("qim_noprops_inpur");
    EXPECT_EQ(Events(), events);
    EXPECT_TRUE(app.Logs().Contains(R"(jsonStr is: {"level":1})"));
    // An owned prop goes from 1 to 0; a bought one is used at once and never shows up in the
    // count.
    EXPECT_EQ(Props(prop.id), 0);
    EXPECT_EQ(Coins(), funding == Funding::Coins ? coins - prop.price : coins);
    EXPECT_EQ(ShopRequested(), funding == Funding::Short);
    EXPECT_EQ(prop.acted(*window), funding != Funding::Short);
    ASSERT_FALSE(Sounds().empty());
    EXPECT_EQ(Sounds().front(), "click");
    EXPECT_EQ(window->gaLackUndo->activeSelf(), Props(1) == 0) << "the counts are shown afresh";
}

INSTANTIATE_TEST_SUITE_P(Props, Paying,
                         ::testing::Combine(::testing::ValuesIn(Props),
                                            ::testing::Values(Funding::Owned, Funding::Coins, Funding::Short)),
                         [](const auto& info) {
                             const Funding funding = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    (funding == Funding::Owned   ? "Owned"
                                     : funding == Funding::Coins ? "BoughtWithCoins"
                                                                 : "TooFewCoins");
                         });

struct IdleCase {
    const char* name;
    // Letters sent before the click, and also the tray expected after it.
    std::string tray;
    void (GameWindow::*click)();
    // Started once before the click that cannot act.
    bool refreshing;
    std::vector<std::string> events;
    std::vector<std::string> sounds;
};

class CannotAct : public props_testing::PropsTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(CannotAct, ChargesNothing) {
    const IdleCase& c = GetParam();
    Board("AAABBBCCCDDDEEEFFF");
    // With one of each prop and 500 coins, a charge of either sort would show.
    for (int id = 1; id <= 4; ++id) SetProps(id, 1);
    SetCoins(500);
    Send(c.tray);
    if (c.refreshing) {
        window->OnClickRefresh();
        ASSERT_TRUE(window->isRefreshingCell);
        // The refresh just started used up the owned one, so it is given back for the count check
        // at the end to hold for all four ids.
        SetProps(3, 1);
    }
    app.Logs().Clear();
    app.Audio().ClearStarts();

    (window.Get()->*c.click)();

    // During a refresh both lists are empty: the click is dropped before it is even logged or
    // heard. The other cases still log and sound the click.
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(Sounds(), c.sounds);
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(Props(id), 1) << id;
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(ShopRequested());
    EXPECT_EQ(Tray(), c.tray);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, CannotAct,
    ::testing::Values(
        IdleCase{"UndoWithEmptyHistory", "", &GameWindow::OnClickUndo, false, {"click_props_undo"}, {"click"}},
        IdleCase{"PlaceWithEmptyTray", "", &GameWindow::OnClickPlace, false, {"click_props_place"}, {"click"}},
        IdleCase{"RefreshWhileRefreshing", "", &GameWindow::OnClickRefresh, true, {}, {}},
        IdleCase{"HintWhileRefreshing", "A", &GameWindow::OnClickRemind, true, {}, {}},
        IdleCase{"HintWithNoRoom", "ABCDEF", &GameWindow::OnClickRemind, false, {"click_props_hint"}, {"click"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
