/*
 * Checks what a purchase does to the player's records once it is granted: coins, props, stage, the
 * advert flag, toasts and screens. A test puts a one-row offer table into the config, prepares
 * settings and screens, calls the purchase record and compares the outcome, taking balances as
 * differences so that the starting amounts don't matter. The table must be in place before the
 * grant, which looks the offer up by id. The later tests cover the setters that act on the open
 * shop and the piggy-bank prompt.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/ConfigManager.h"
#include "data/ConfigTable.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerSettingComponent.h"
#include "data/XlsxInfo/InPurchaseConfig.h"
#include "engine/core/Log.h"
#include "meta/ShopUI_UIView.h"
#include "tests/main/MainFixture.h"

namespace {

using engine::core::LogLevel;
using XlsxInfo::InPurchaseConfig;

// In seconds, while the clock is set in milliseconds, hence the factor of 1000 in the fixture. The
// 64-bit type is needed for that product.
constexpr std::int64_t start = 1'700'000'000;
constexpr int shopId = 10;

// The toasts the records show; the screens' other effects are not looked at here.
class TipRecorder final : public PlayerDataScreens {
public:
    explicit TipRecorder(std::vector<std::string>& tips) : tips(tips) {}
    void Tip(std::string_view text) override { tips.emplace_back(text); }
    void MainReadyForShow() override {}
    void MainShowGetEffect() override {}
    void OpenOpenBox() override {}
    void OpenDailyBox(int, int) override {}

private:
    std::vector<std::string>& tips;
};

// The defaults let a case name just the columns it is about. Designated initializers must follow
// the order of the fields here.
struct Offer {
    int type = 3;
    // Paid when the purchase was made outside the activity window.
    int gold = 0;
    // Paid in place of gold inside the activity window, not on top of it.
    int trueGold = 0;
    std::array<int, 4> props{};  // prop1..prop4
    // In hours: 2 moves the end of the infinity period at least 7200 seconds past the start.
    int time = 0;
    int stageEnd = 0;
};

// Copies the offer into a config row. The price and product id are filler that no check here
// reads; id 1 gives "product_1".
InPurchaseConfig Row(int id, const Offer& offer) {
    InPurchaseConfig row;
    row.id = id;
    row.type = offer.type;
    row.gold = offer.gold;
    row.trueGold = offer.trueGold;
    row.prop1 = offer.props[0];
    row.prop2 = offer.props[1];
    row.prop3 = offer.props[2];
    row.prop4 = offer.props[3];
    row.time = offer.time;
    row.stageEnd = offer.stageEnd;
    row.price = "0.99";
    row.productId = "product_" + std::to_string(id);
    return row;
}

class PurchaseState : public main_test::MainTest {
protected:
    PurchaseState() {
        app.Clock().Set(start * 1000);
        PlayerDataScreens::Install(std::make_unique<TipRecorder>(tips));
    }
    // The installed recorder holds a reference to `tips`. This body runs before the members are
    // destroyed, so it is uninstalled while the list still exists.
    ~PurchaseState() override { PlayerDataScreens::Uninstall(); }

    void UseOffer(const Offer& offer) {
        std::string error;
        auto table = ConfigTable<InPurchaseConfig>::FromRows({Row(1, offer)}, error);
        ASSERT_TRUE(table.has_value()) << error;
        // The new table replaces the old one entirely, so id 1 is the one offer that exists
        // afterwards. The old table is destroyed here, and no pointer to its rows may be kept
        // across a call.
        config->inPurchaseConfigDic = std::make_unique<ConfigTable<InPurchaseConfig>>(std::move(*table));
    }

    InAppPurchaseInfo& Purchase() { return player->inAppPurchaseInfo; }
    int Coins() const { return player->coinInfo.CoinsNum(); }
    bool Showing(std::string_view screen) const { return manager->GetShowingUI(screen) != nullptr; }

    std::vector<std::string> tips;
};

// --- The grant ---------------------------------------------------------------------------------

struct GrantCase {
    const char* name;
    Offer offer;
    bool inWindow;
    bool mainShowing;
    // Saved as the bank's content before the grant; a type 4 offer pays it out and leaves the bank
    // at 0.
    int piggy;
    int coinsGained;
    // The coins handed to the main screen's effect. It stays 0 when another screen is in front,
    // even though the coins are paid.
    int effectCount;
    bool buySuccessToast;
    bool shopCloses;
};

class Grant : public PurchaseState, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(Grant, PaysTheOfferAndPicksTheEffectOrTheToast) {
    const GrantCase& c = GetParam();
    UseOffer(c.offer);
    settings->SaveSetting(PlayerSettingEnum::PigBankCoinNum, c.piggy);
    // Opened before the shop, so the grant finds the main screen beneath it; otherwise the shop is
    // opened without it.
    if (c.mainShowing) {
        ASSERT_NE(OpenMain(), nullptr);
    }
    ASSERT_NE(manager->OpenUI("ShopUI_UIView"), nullptr);
    // Read after all the set-up, so the difference holds nothing but the grant.
    const int coins = Coins();
    Purchase().ActivityPurchase = c.inWindow;

    ASSERT_TRUE(Purchase().OnInAppPurchase(1, true));

    EXPECT_EQ(Coins() - coins, c.coinsGained);
    EXPECT_EQ(player->coinInfo.effectCount, c.effectCount);
    // Compares the full list: one toast or none at all, so a toast on top of the effect fails.
    EXPECT_EQ(tips, c.buySuccessToast ? std::vector<std::string>{"Purchase successful!"} : std::vector<std::string>{});
    EXPECT_EQ(Showing("ShopUI_UIView"), !c.shopCloses);
    if (c.offer.type == 4) {
        EXPECT_EQ(player->pigBankData.GetContainsCoinsNum(), 0);
    }
    EXPECT_EQ(Purchase().RemoveADS(), c.offer.type == 2);
}

// With gold 1000 and trueGold 1500 the window decides between 1500 and 1000. A piggy bank of 320
// with a trueGold of 50 pays 320 outside the window, not 370. Removing adverts brings neither
// coins nor props, so there is nothing to animate and the toast appears instead.
INSTANTIATE_TEST_SUITE_P(
    Billing, Grant,
    ::testing::Values(
        GrantCase{"CoinsInTheWindow", {.gold = 1000, .trueGold = 1500}, true, true, 0, 1500, 1500, false, true},
        GrantCase{"CoinsOutsideTheWindow", {.gold = 1000, .trueGold = 1500}, false, true, 0, 1000, 1000, false, true},
        GrantCase{"CoinsOverAnotherScreen", {.gold = 1000, .trueGold = 1500}, false, false, 0, 1000, 0, true, false},
        GrantCase{"PiggyBank", {.type = 4}, false, true, 480, 480, 480, false, true},
        GrantCase{"PiggyBankOutsideTheWindowCountsOnlyWhatWasPaid", {.type = 4, .trueGold = 50}, false, true, 320, 320, 320,
                  false, true},
        GrantCase{"RemoveAdvertsAlone", {.type = 2}, false, true, 0, 0, 0, true, true},
        GrantCase{"PropsOnlyRunTheEffect", {.type = 1, .props = {1, 0, 0, 0}}, false, true, 0, 0, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurchaseState, ThePropColumnsFillTheirProps) {
    // prop1 is the place prop (2), prop2 undo (1), prop3 refresh (3), prop4 hint (4).
    UseOffer({.type = 1, .props = {1, 2, 3, 4}, .time = 2});
    // Indexed by prop id, which starts at 1; slot 0 is unused. The four amounts differ, so two
    // swapped columns would be noticed.
    std::array<int, 5> before{};
    for (int id = 1; id <= 4; ++id) before[id] = player->propInfo.GetPropNum(id);

    ASSERT_TRUE(Purchase().OnInAppPurchase(1, false));

    EXPECT_EQ(player->propInfo.GetPropNum(2) - before[2], 1);
    EXPECT_EQ(player->propInfo.GetPropNum(1) - before[1], 2);
    EXPECT_EQ(player->propInfo.GetPropNum(3) - before[3], 3);
    EXPECT_EQ(player->propInfo.GetPropNum(4) - before[4], 4);
    EXPECT_TRUE(player->infinity.IsInfinity());
    // A lower bound rather than an exact time, which leaves room for the clock having moved on
    // since the fixture set it.
    EXPECT_GE(player->infinity.GetEndTime(), start + 2 * 3600);
    EXPECT_TRUE(tips.empty()) << "no toast without showTips";
}

TEST_F(PurchaseState, AStageEndingPackStepsTheStageAndOthersDoNot) {
    for (const int stageEnd : {0, 1}) {
        UseOffer({.type = 1, .gold = 10, .stageEnd = stageEnd});
        // Read again on each pass because both passes use the same player. A stageEnd of 0 must
        // leave this value alone and 1 must raise it by one.
        const int stage = Purchase().InAppPurchaseStage();
        ASSERT_TRUE(Purchase().OnInAppPurchase(1, false));
        EXPECT_EQ(Purchase().InAppPurchaseStage(), stage + stageEnd);
    }
}

TEST_F(PurchaseState, AnUnknownOfferGrantsNothing) {
    UseOffer({.gold = 1000});
    const int coins = Coins();
    // The table holds offer 1 alone. Even with showTips set, a refused grant shows no toast; the
    // caller learns of it from the return value and the log.
    EXPECT_FALSE(Purchase().OnInAppPurchase(77, true));
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(tips.empty());
    EXPECT_GT(LogCount(LogLevel::Error, "offer 77"), 0);
}

TEST_F(PurchaseState, ARepeatedGrantPaysAgain) {
    UseOffer({.gold = 100, .trueGold = 150});
    const int coins = Coins();
    ASSERT_TRUE(Purchase().OnInAppPurchase(1, false));
    ASSERT_TRUE(Purchase().OnInAppPurchase(1, false));
    // Two grants of 100, as the window flag was never set and trueGold is not used. Nothing
    // remembers an earlier grant, so a caller has to call once for each purchase it means to pay.
    EXPECT_EQ(Coins() - coins, 200);
}

// --- The setters' screen steps -----------------------------------------------------------------

TEST_F(PurchaseState, RemovingAdvertsClosesTheShopAndKeepsTheFlag) {
    ASSERT_NE(manager->OpenUI("ShopUI_UIView"), nullptr);
    // Setting the flag to false must leave the shop open, which shows that the closing below comes
    // from the value and not from the call.
    Purchase().SetRemoveADS(false);
    EXPECT_TRUE(Showing("ShopUI_UIView"));
    Purchase().SetRemoveADS(true);
    EXPECT_FALSE(Showing("ShopUI_UIView"));
    // Read from the settings rather than from the record, to show that the flag was stored.
    EXPECT_TRUE(settings->ReadSetting<bool>(PlayerSettingEnum::RemoveADS));
}

TEST_F(PurchaseState, ANewStageRelistsTheShowingShop) {
    // Keeps the listed order, so two lists with the same offers in another order count as
    // different.
    const auto ids = [](const GameMain::ShopUI_UIView& shop) {
        std::vector<int> list;
        for (const InPurchaseConfig& row : shop.sortConfigs) list.push_back(row.id);
        return list;
    };
    Purchase().SetInAppPurchaseStage(2);
    auto* shop = manager->OpenUI<GameMain::ShopUI_UIView>();
    ASSERT_NE(shop, nullptr);
    // A copy, taken because the shop is closed and opened again below.
    const std::vector<int> atTwo = ids(*shop);
    manager->CloseUI("ShopUI_UIView");
    Purchase().SetInAppPurchaseStage(1);
    shop = manager->OpenUI<GameMain::ShopUI_UIView>();
    ASSERT_NE(shop, nullptr);
    // Without a difference between the stages, the last check would pass even if the shop were
    // never listed again.
    ASSERT_NE(ids(*shop), atTwo) << "the shipped table lists differently at stages 1 and 2";

    // The shop stays open this time, so the new list can only come from the setter.
    Purchase().SetInAppPurchaseStage(2);
    EXPECT_EQ(ids(*shop), atTwo);
}

// --- The start-up piggy-bank prompt ------------------------------------------------------------

struct PigbankCase {
    const char* name;
    int level;
    int piggy;
    bool opens;
};

class PigbankPrompt : public PurchaseState, public ::testing::WithParamInterface<PigbankCase> {};

// The level must be above 6 and the bank must hold at least 320: level 7 opens with 320 but not
// with 319, and level 6 stays shut even with 400.
TEST_P(PigbankPrompt, OpensOnceARunAboveLevelSixWithAWorthwhileBank) {
    const PigbankCase& c = GetParam();
    settings->SaveSetting(PlayerSettingEnum::LevelId, c.level);
    settings->SaveSetting(PlayerSettingEnum::PigBankCoinNum, c.piggy);

    Purchase().CheckShowGetPigbank();
    EXPECT_EQ(Showing("PigBankUI_UIView"), c.opens);

    manager->CloseUI("PigBankUI_UIView");
    // Level 20 with 480 coins meets both conditions, so nothing but the once-a-run rule can keep
    // the prompt shut. The screen was closed first so that a second opening would be seen.
    settings->SaveSetting(PlayerSettingEnum::LevelId, 20);
    settings->SaveSetting(PlayerSettingEnum::PigBankCoinNum, 480);
    Purchase().CheckShowGetPigbank();
    EXPECT_FALSE(Showing("PigBankUI_UIView")) << "considered once a run, whatever it decided";
}

INSTANTIATE_TEST_SUITE_P(Billing, PigbankPrompt,
                         ::testing::Values(PigbankCase{"LevelSix", 6, 400, false}, PigbankCase{"LevelSeven", 7, 400, true},
                                           PigbankCase{"LevelSevenBelowTheMark", 7, 319, false},
                                           PigbankCase{"LevelSevenAtTheMark", 7, 320, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
