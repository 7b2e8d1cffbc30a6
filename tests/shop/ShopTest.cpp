/*
 * Opens the shop view through the UI manager and checks which products it lists and in what order,
 * what its rows display, and what the timer, a purchase tap and the back button do. A test puts
 * config rows and player state in place, opens the view, then reads its sorted configs and two
 * lists, or taps a control and reads the host journal, the toast or the log. Rows and stage have
 * to be set before opening, or be followed by OnGameStage while the view shows, because that is
 * when the listing is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/XlsxInfo/InPurchaseConfig.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/TextField.h"
#include "meta/ShopUI_UIView.h"
#include "meta/TipUI_UIView.h"
#include "tests/shop/ShopFixture.h"
#include "ui_bindings/GamePackage.h"

namespace {

using engine::core::LogLevel;
using GameMain::ShopUI_UIView;
using XlsxInfo::InPurchaseConfig;

// trueGold is half as much again in whole numbers: 600 gives 900 and 1000 gives 1500, the coin
// counts expected in the offer list. Fields not set here keep the config's defaults.
InPurchaseConfig Row(int id, int type, int gold, int stage = 0) {
    InPurchaseConfig row;
    row.id = id;
    row.type = type;
    row.gold = gold;
    row.trueGold = gold + gold / 2;
    row.stage = stage;
    row.price = "1.99";
    row.productId = "product_" + std::to_string(id);
    return row;
}

class Shop : public shop_test::PurchaseScreens {
protected:
    ShopUI_UIView* Open() {
        ShopUI_UIView* shop = manager->OpenUI<ShopUI_UIView>();
        EXPECT_NE(shop, nullptr);
        return shop;
    }

    static std::vector<int> Ids(const ShopUI_UIView& shop) {
        std::vector<int> ids;
        for (const InPurchaseConfig& row : shop.sortConfigs) ids.push_back(row.id);
        return ids;
    }

    template <class T>
    static T* RowAt(engine::toolkit::List& list, int index) {
        // A row of another kind gives null instead of a wrong cast, so a test checks the kind by
        // asserting the pointer.
        return dynamic_cast<T*>(&list.GetChildAt(index));
    }

    // The first row of the list of that kind.
    template <class T>
    static T* First(engine::toolkit::List& list) {
        for (int i = 0; i < list.numItems(); ++i)
            if (T* row = RowAt<T>(list, i)) return row;
        return nullptr;
    }
};

TEST_F(Shop, OrdersByOfferStage) {
    // Packs 1 (stage 0), 2 (stage 1), 3 (stage 2), 4 (stage 0, same gold as 1), remove adverts twice
    // (the later one counts), coins with a stage-2 row, and rows that are never listed.
    const std::vector<InPurchaseConfig> rows = {
        Row(1, 1, 600),     Row(2, 1, 1000, 1), Row(3, 1, 2000, 2), Row(4, 1, 600),   Row(5, 2, 0),
        Row(6, 3, 2800),    Row(7, 3, 1000),    Row(8, 3, 6000, 2), Row(9, 4, 0),     Row(10, 2, 0),
        Row(11, 7, 100),    Row(12, 1, 50, -1), Row(13, 3, 10, 5),  Row(14, 1, 300),
    };
    struct Case {
        int stage;
        std::vector<int> ids;
    };
    // Stages 1 and 2 put the pack of that stage first, then stage-0 packs by rising gold (14 with
    // 300, then 1 and 4 with 600), the later advert row 10, and coins by rising gold. Stage 3
    // lists no stage-1 or stage-2 row and turns both gold orders round: 1, 4, 14 and 6, 7. Packs 1
    // and 4 have equal gold and keep their table order either way.
    const Case cases[] = {
        {1, {2, 14, 1, 4, 10, 7, 6}},
        {2, {3, 14, 1, 4, 10, 7, 6, 8}},
        {3, {1, 4, 14, 10, 6, 7}},
    };
    for (const Case& c : cases) {
        // Rows and stage go in before opening, and the view is closed after each round, so each
        // case gets a listing of its own.
        UseRows(rows);
        player->inAppPurchaseInfo.SetInAppPurchaseStage(c.stage);
        ShopUI_UIView* shop = Open();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(Ids(*shop), c.ids) << "stage " << c.stage;

        // Both lists carry one row of the matching kind per product, in that order.
        for (engine::toolkit::List* list : {shop->shopUI()->m_List.Get(), shop->shopUI()->m_ActivityList.Get()}) {
            ASSERT_EQ(list->numItems(), static_cast<int>(c.ids.size())) << "stage " << c.stage;
            for (int i = 0; i < list->numItems(); ++i) {
                const int type = shop->sortConfigs[static_cast<std::size_t>(i)].type;
                engine::toolkit::Element& item = list->GetChildAt(i);
                const bool matches = (type == 1 && dynamic_cast<GamePackage::UI_ShopPackageCom*>(&item)) ||
                                     (type == 2 && dynamic_cast<GamePackage::UI_ADSCom*>(&item)) ||
                                     (type == 3 && dynamic_cast<GamePackage::UI_ShopGoldCom*>(&item));
                EXPECT_TRUE(matches) << "stage " << c.stage << " row " << i;
            }
        }
        manager->CloseUI<ShopUI_UIView>();
    }
}

TEST_F(Shop, AStageChangeListsAgainOnlyWhileShowing) {
    player->inAppPurchaseInfo.SetInAppPurchaseStage(1);
    ShopUI_UIView* shop = Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->sortConfigs.empty());
    EXPECT_EQ(shop->sortConfigs.front().stage, 1);

    player->inAppPurchaseInfo.SetInAppPurchaseStage(2);
    shop->OnGameStage();
    EXPECT_EQ(shop->sortConfigs.front().stage, 2);

    manager->CloseUI<ShopUI_UIView>();
    player->inAppPurchaseInfo.SetInAppPurchaseStage(3);
    shop->OnGameStage();
    // Stage 3 leaves out stage-2 rows, so one still in front shows that the closed view skipped
    // the listing.
    EXPECT_EQ(shop->sortConfigs.front().stage, 2);
}

TEST_F(Shop, PackRowsShowTheirContentsAndTerms) {
    InPurchaseConfig full = Row(1, 1, 600);
    full.prop1 = 3;
    full.prop2 = 1;
    full.prop3 = 2;
    full.prop4 = 4;
    full.time = 24;
    full.priceOff = "50";
    full.price = "1.99";
    full.name = "shop_starter_pack";
    full.icon = "礼包1";
    InPurchaseConfig four = Row(2, 1, 700);
    four.prop1 = four.prop2 = four.prop3 = four.prop4 = 1;
    InPurchaseConfig empty = Row(3, 1, 800);
    // Rising gold (600, 700, 800) fixes the listing order, so rows 0, 1 and 2 below are full, four
    // and empty.
    UseRows({full, four, empty});
    ShopUI_UIView* shop = Open();
    ASSERT_NE(shop, nullptr);

    struct Case {
        int row;
        std::vector<std::string> labels;
        int line;
    };
    // Each filled prop becomes an item in prop order and the time comes last, as 24h. Five items
    // select page 1 of the row's m_line controller; four or none leave page 0.
    const Case cases[] = {
        {0, {"x3", "x1", "x2", "x4", "24h"}, 1},
        {1, {"x1", "x1", "x1", "x1"}, 0},
        {2, {}, 0},
    };
    for (int activity : {0, 1}) {
        engine::toolkit::List& list = activity == 0 ? *shop->shopUI()->m_List : *shop->shopUI()->m_ActivityList;
        for (const Case& c : cases) {
            auto* row = RowAt<GamePackage::UI_ShopPackageCom>(list, c.row);
            ASSERT_NE(row, nullptr);
            std::vector<std::string> labels;
            for (int i = 0; i < row->m_List->numItems(); ++i)
                labels.push_back(RowAt<GamePackage::UI_ShopItemCom>(*row->m_List, i)->m_n10->text());
            EXPECT_EQ(labels, c.labels) << "row " << c.row << " list " << activity;
            EXPECT_EQ(row->m_line->selectedIndex(), c.line) << "row " << c.row;
            // Page 0 is the offer look and page 1 the normal one, hence the inverted index.
            EXPECT_EQ(row->m_activity->selectedIndex(), 1 - activity);
        }
        auto* first = RowAt<GamePackage::UI_ShopPackageCom>(list, 0);
        EXPECT_EQ(first->m_goldCount->text(), "600");
        EXPECT_EQ(first->m_ActivitygoldCount->text(), activity == 1 ? "900" : "");
        EXPECT_EQ(first->m_Percent->text(), "50%\nMore");
        EXPECT_EQ(first->m_Price->title(), "$1.99");
        EXPECT_EQ(first->m_Name->text(), "Starter Pack");
        EXPECT_EQ(first->m_icon->url(), shop->GetItemUrl("礼包1"));
        // Two empty addresses would also compare equal, so the check above needs this one beside
        // it.
        EXPECT_FALSE(first->m_icon->url().empty());
        EXPECT_EQ(RowAt<GamePackage::UI_ShopItemCom>(*first->m_List, 4)->m_icon->url(), shop->GetItemUrl("体力标"));
    }
}

TEST_F(Shop, CoinRowsShowOfferCoinsOnlyInTheOfferList) {
    UseRows({Row(6, 3, 1000)});
    ShopUI_UIView* shop = Open();
    ASSERT_NE(shop, nullptr);
    auto* normal = RowAt<GamePackage::UI_ShopGoldCom>(*shop->shopUI()->m_List, 0);
    auto* offer = RowAt<GamePackage::UI_ShopGoldCom>(*shop->shopUI()->m_ActivityList, 0);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(normal->m_goldCount->text(), "1000");
    EXPECT_EQ(normal->m_truegoldCount->text(), "");
    EXPECT_EQ(normal->m_activity->selectedIndex(), 1);
    EXPECT_EQ(offer->m_truegoldCount->text(), "1500");
    EXPECT_EQ(offer->m_activity->selectedIndex(), 0);
    EXPECT_EQ(offer->m_Price->title(), "$1.99");
}

TEST_F(Shop, TheCountdownRunsInsideTheOfferWindowOnly) {
    ShopUI_UIView* shop = Open();
    ASSERT_NE(shop, nullptr);
    GamePackage::UI_ShopUI& root = *shop->shopUI();
    EXPECT_EQ(root.m_activity->selectedIndex(), 0);
    // The window is eight hours long, 28800 seconds, and none has passed yet.
    EXPECT_EQ(root.m_n32->m_timedown->text(), "08:00:00");
    EXPECT_EQ(root.m_n32->m_title->text(), "Special Offer");

    // The extra hundredth keeps the later one-second steps from landing exactly on a boundary.
    app.StepSeconds(1.01);
    EXPECT_EQ(root.m_n32->m_timedown->text(), "07:59:59");

    // The window's last second, then outside it: the label keeps its last text.
    player->inAppPurchaseInfo.activityStartTime -= 28797;
    // Moving the start back 28797 seconds makes about 28798 elapsed. This step brings 28799,
    // leaving one second of 28800, and the next one ends the window.
    app.StepSeconds(1);
    const std::string last = root.m_n32->m_timedown->text();
    EXPECT_EQ(last, "00:00:01");
    app.StepSeconds(1);
    EXPECT_EQ(root.m_activity->selectedIndex(), 1);
    EXPECT_EQ(root.m_n32->m_timedown->text(), last);
}

// A tap handler added again on reopening, or on reusing a pooled row, would send buyGood more than
// once for one tap.
TEST_F(Shop, AReopenedShopBuysOncePerTap) {
    ShopUI_UIView* shop = Open();
    ASSERT_NE(shop, nullptr);
    manager->CloseUI<ShopUI_UIView>();
    shop = Open();
    ASSERT_NE(shop, nullptr);
    // The stage changing while it shows rebuilds the rows from the pool a second time.
    shop->OnGameStage();
    app.StepSeconds(1);
    auto* coins = First<GamePackage::UI_ShopGoldCom>(*shop->shopUI()->m_List);
    ASSERT_NE(coins, nullptr);
    // Drops the host calls made while opening, so the count belongs to the tap alone.
    app.Host().ClearJournal();
    TapCenter(*coins->m_Price);
    app.StepFrames(2);
    EXPECT_EQ(app.Host().CountOf("buyGood"), 1u);
}

// The row stays listed for an owner; the tap is answered by a toast instead of a call to the host.
TEST_F(Shop, OwnedRemoveAdvertsShowsTheToastAndBuysNothing) {
    player->inAppPurchaseInfo.SetRemoveADS(true);
    ShopUI_UIView* shop = Open();
    ASSERT_NE(shop, nullptr);
    auto* ads = First<GamePackage::UI_ADSCom>(*shop->shopUI()->m_List);
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->m_goldCount->text(), "Remove Ads");
    app.StepSeconds(1);
    app.Host().ClearJournal();
    TapCenter(*ads->m_Price);
    app.StepFrames(2);
    EXPECT_EQ(app.Host().CountOf("buyGood"), 0u);
    auto* toast = manager->GetShowingUI<GameMain::TipUI_UIView>();
    ASSERT_NE(toast, nullptr);
    ASSERT_FALSE(toast->pools.empty());
    EXPECT_EQ(toast->pools.back().itemCom->m_TipContent1->text(), "Ads have already been removed.");
}

TEST_F(Shop, TheBackButtonSendsItsEventAndCloses) {
    ShopUI_UIView* shop = Open();
    ASSERT_NE(shop, nullptr);
    app.StepSeconds(1);
    TapCenter(*shop->shopUI()->m_BackBtn);
    // Closing may take several frames, so the test runs on until the view is disposed or the limit
    // of 3 is reached.
    EXPECT_TRUE(app.RunUntil([&] { return shop->Disposed(); }, 3));
    EXPECT_EQ(LogCount(LogLevel::Info, "eventName is: click_inpur_close"), 1);
}

}  // namespace
