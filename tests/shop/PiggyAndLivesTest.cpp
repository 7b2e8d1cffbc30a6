/*
 * Tests the piggy-bank window and the lives window against the shipped purchase table, with taps
 * that go through to the scripted host. Most tests store coins or lives in the settings first,
 * open the window, let a second pass before tapping, then compare the texts, the player's balance,
 * the events in the log and the calls the host received. The log is kept between the rows of a
 * table, so tests that loop over taps count events as a difference from the number before. Windows
 * are closed between rows so that the next one opens on its own values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerSettingEnum.h"
#include "data/XlsxInfo/InPurchaseConfig.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/ProgressBar.h"
#include "engine/toolkit/TextField.h"
#include "meta/LivesBuyingWin_UIView.h"
#include "meta/PigBankUI_UIView.h"
#include "meta/ShopUI_UIView.h"
#include "tests/shop/ShopFixture.h"
#include "ui_bindings/GamePackage.h"

namespace {

using engine::core::LogLevel;
using GameMain::LivesBuyingWin_UIView;
using GameMain::PigBankUI_UIView;
using GameMain::ShopUI_UIView;
using XlsxInfo::InPurchaseConfig;

class PiggyBank : public shop_test::PurchaseScreens {
protected:
    GamePackage::UI_PigBankMainCom& Body(PigBankUI_UIView& window) { return *window.tipUI()->m_PigMainUI; }
};

TEST_F(PiggyBank, ShowsTheSavingsAndWhetherTheyCanBeOpened) {
    struct Case {
        int coins;
        int open;
        const char* desc;
    };
    // The rows sit on both sides of the two limits. At 319 the bank cannot be opened yet, at 320
    // it can, 479 is the last amount short of full and 480 is full. The controller index is 1
    // below the first limit and 0 from there on, while the description has three forms.
    const Case cases[] = {
        {0, 1, "存钱罐达到可开启时的描述"},
        {319, 1, "存钱罐达到可开启时的描述"},
        {320, 0, "存钱罐可以开启时的描述"},
        {479, 0, "存钱罐可以开启时的描述"},
        {480, 0, "存钱罐满时的描述"},
    };
    for (const Case& c : cases) {
        settings->SaveSetting(PlayerSettingEnum::PigBankCoinNum, c.coins);
        PigBankUI_UIView* window = manager->OpenUI<PigBankUI_UIView>();
        ASSERT_NE(window, nullptr);
        GamePackage::UI_PigBankMainCom& body = Body(*window);
        EXPECT_EQ(body.m_CurCount->text(), std::to_string(c.coins));
        EXPECT_EQ(body.m_Progress->min(), 0);
        EXPECT_EQ(body.m_Progress->max(), 480);
        EXPECT_EQ(body.m_Progress->value(), c.coins);
        EXPECT_EQ(body.m_open->selectedIndex(), c.open) << c.coins;
        EXPECT_EQ(body.m_Desc->text(), language->GetLocalization(c.desc)) << c.coins;
        // If the lookup handed back the key itself, the check above would still hold, so the text
        // must also differ from its key.
        EXPECT_NE(body.m_Desc->text(), c.desc) << "the key has no text";
        EXPECT_EQ(body.m_BuyBtn->title(), "$ 2.99");
        EXPECT_TRUE(body.m_BuyBtn->visible());
        manager->CloseUI<PigBankUI_UIView>();
    }
}

TEST_F(PiggyBank, MarksTheOpeningAndTheFullAmount) {
    PigBankUI_UIView* window = manager->OpenUI<PigBankUI_UIView>();
    ASSERT_NE(window, nullptr);
    engine::toolkit::List& marks = *Body(*window).m_ProgressList;
    // Index 6 is read below, so there must be at least seven marks.
    ASSERT_GE(marks.numChildren(), 7);
    const int last = marks.numChildren() - 1;
    for (int i = 0; i <= last; ++i) {
        auto& mark = dynamic_cast<engine::toolkit::Component&>(marks.GetChildAt(i));
        // Two marks carry an amount: index 6 the opening amount of 320, and the last one the full
        // 480. The others have their controller on 1.
        const bool labelled = i == 6 || i == last;
        EXPECT_EQ(mark.GetController("Empty")->selectedIndex(), labelled ? 0 : 1) << "mark " << i;
        if (labelled) {
            EXPECT_EQ(mark.GetChild("n13")->text(), i == 6 ? "320" : "480");
        }
    }
}

TEST_F(PiggyBank, TheStarEffectSitsInTheEffectHolder) {
    PigBankUI_UIView* window = manager->OpenUI<PigBankUI_UIView>();
    ASSERT_NE(window, nullptr);
    // The effect's name must not turn up in an error line, and its holder must be visible.
    EXPECT_EQ(LogCount(LogLevel::Error, "Star"), 0);
    EXPECT_TRUE(Body(*window).m_effect->visible());
}

TEST_F(PiggyBank, BuyingStartsThePiggyProduct) {
    // 400 lies between the limits of 320 and 480, so the bank can be opened.
    settings->SaveSetting(PlayerSettingEnum::PigBankCoinNum, 400);
    PigBankUI_UIView* window = manager->OpenUI<PigBankUI_UIView>();
    ASSERT_NE(window, nullptr);
    app.StepSeconds(1);
    // Clears the calls made while the window opened, so that those found below come from the tap.
    app.Host().ClearJournal();
    TapCenter(*Body(*window).m_BuyBtn);
    app.StepFrames(2);
    EXPECT_EQ(LogCount(LogLevel::Info, "eventName is: click_piggy_purchase"), 1);
    const auto buys = app.Host().CallsTo("buyGood");
    // The size is asserted before the first call is indexed, and likewise its arguments before the
    // first of them is read.
    ASSERT_EQ(buys.size(), 1u);
    ASSERT_FALSE(buys[0].arguments.empty());
    EXPECT_EQ(buys[0].arguments[0].AsText(), "vellomar_piggy_bank");
}

TEST_F(PiggyBank, TheCloseButtonSendsItsEventAndTheMaskDoesNot) {
    struct Case {
        bool button;
        int events;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        // The first round leaves its event in the log. Without this starting count, the mask round
        // would find 1 where it expects 0.
        const int before = LogCount(LogLevel::Info, "eventName is: click_piggy_close");
        PigBankUI_UIView* window = manager->OpenUI<PigBankUI_UIView>();
        ASSERT_NE(window, nullptr);
        app.StepSeconds(1);
        GamePackage::UI_PigBankMainCom& body = Body(*window);
        if (c.button) {
            TapCenter(*body.m_closeButton);
            app.StepFrames(1);
            // The effect and m_n26 must be hidden one frame after the tap, while the window itself
            // may take up to three seconds to go.
            EXPECT_FALSE(body.m_effect->visible());
            EXPECT_FALSE(body.m_n26->visible());
        } else {
            // A corner of the mask, away from the body.
            app.Tap(window->tipUI()->m_CloseMask->LocalToGlobal({5, 5}));
        }
        EXPECT_TRUE(app.RunUntil([&] { return window->Disposed(); }, 3)) << c.button;
        EXPECT_EQ(LogCount(LogLevel::Info, "eventName is: click_piggy_close") - before, c.events) << c.button;
    }
}

TEST_F(PiggyBank, WithoutAPiggyRowTheBankShowsAndTheBuyButtonHides) {
    InPurchaseConfig coins;
    coins.id = 6;
    coins.type = 3;
    coins.productId = "coins";
    // The table now has one row, and it is not a piggy-bank row. The window must still open and
    // show the savings.
    UseRows({coins});
    // With the shipped table the buy button shows at such an amount, so its hiding here comes from
    // the table and not from the savings.
    settings->SaveSetting(PlayerSettingEnum::PigBankCoinNum, 330);
    PigBankUI_UIView* window = manager->OpenUI<PigBankUI_UIView>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Body(*window).m_CurCount->text(), "330");
    EXPECT_FALSE(Body(*window).m_BuyBtn->visible());
    EXPECT_EQ(LogCount(LogLevel::Error, "no piggy-bank row"), 1);
    // The hidden button cannot be tapped, so the handler is called directly. It must not reach the
    // host without a product.
    window->OnBuy();
    EXPECT_EQ(app.Host().CountOf("buyGood"), 0u);
}

class Lives : public shop_test::PurchaseScreens {
protected:
    GamePackage::UI_LivesBuyingWinCom& Body(LivesBuyingWin_UIView& window) { return *window.livesBuyingWin()->m_Main; }
    int Coins() { return player->coinInfo.CoinsNum(); }
};

TEST_F(Lives, RefillCostsTwoHundredOrOpensTheShop) {
    struct Case {
        int coins;
        int lives;
        int livesAfter;
        int coinsAfter;
        bool closed;
        bool shop;
    };
    // A refill costs 200 and fills up to 5 lives however many are lacking: 1000 coins and 4 lives
    // become 800 and 5. With 199 coins nothing changes and the shop opens over the window. With 5
    // lives already there, the window closes free of charge.
    const Case cases[] = {
        {200, 3, 5, 0, true, false},
        {1000, 4, 5, 800, true, false},
        {199, 3, 3, 199, false, true},
        {500, 5, 5, 500, true, false},
    };
    for (const Case& c : cases) {
        settings->SaveSetting(PlayerSettingEnum::Coins, c.coins);
        settings->SaveSetting(PlayerSettingEnum::Lives, c.lives);
        const int asked = LogCount(LogLevel::Info, "eventName is: click_getheart");
        const int shortOfCoins = LogCount(LogLevel::Info, "eventName is: qim_getheart_inpur");
        LivesBuyingWin_UIView* window = manager->OpenUI<LivesBuyingWin_UIView>();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Body(*window).m_LivesNum->text(), std::to_string(c.lives));
        app.StepSeconds(1);
        TapCenter(*Body(*window).m_Concern);
        // Lives, coins and events are settled within one frame of the tap; only the closing is
        // waited for further down.
        app.StepFrames(1);
        EXPECT_EQ(player->liveInfo.LivesNum(), c.livesAfter) << c.coins << " coins, " << c.lives << " lives";
        EXPECT_EQ(Coins(), c.coinsAfter) << c.coins << " coins, " << c.lives << " lives";
        EXPECT_EQ(LogCount(LogLevel::Info, "eventName is: click_getheart") - asked, 1);
        EXPECT_EQ(LogCount(LogLevel::Info, "eventName is: qim_getheart_inpur") - shortOfCoins, c.shop ? 1 : 0);
        if (c.closed) {
            EXPECT_TRUE(app.RunUntil([&] { return window->Disposed(); }, 3)) << c.coins;
        }
        EXPECT_EQ(manager->GetShowingUI<ShopUI_UIView>() != nullptr, c.shop) << c.coins;
        if (c.shop) {
            // After another second the lives window is still up under the shop, which rules out
            // that it was merely slow to close.
            app.StepSeconds(1);
            EXPECT_NE(manager->GetShowingUI<LivesBuyingWin_UIView>(), nullptr);
        }
        // Both are closed whatever the row did. After a row that closed the window, neither of
        // them is showing by now.
        manager->CloseUI<ShopUI_UIView>();
        manager->CloseUI<LivesBuyingWin_UIView>();
    }
}

TEST_F(Lives, AWindowOpenedTwiceChargesOncePerTap) {
    settings->SaveSetting(PlayerSettingEnum::Coins, 1000);
    settings->SaveSetting(PlayerSettingEnum::Lives, 2);
    LivesBuyingWin_UIView* window = manager->OpenUI<LivesBuyingWin_UIView>();
    ASSERT_NE(window, nullptr);
    // The second opening must not attach the button's handler again. Coins alone might not reveal
    // it, since a second refill would find 5 lives and cost nothing, so the event count is checked
    // as well.
    manager->OpenUI<LivesBuyingWin_UIView>();
    app.StepSeconds(1);
    TapCenter(*Body(*window).m_Concern);
    app.StepFrames(1);
    EXPECT_EQ(Coins(), 800);
    EXPECT_EQ(LogCount(LogLevel::Info, "eventName is: click_getheart"), 1);
}

TEST_F(Lives, TheDisplayFollowsTheLivesEverySecond) {
    settings->SaveSetting(PlayerSettingEnum::Lives, 3);
    LivesBuyingWin_UIView* window = manager->OpenUI<LivesBuyingWin_UIView>();
    ASSERT_NE(window, nullptr);
    GamePackage::UI_LivesBuyingWinCom& body = Body(*window);
    EXPECT_EQ(body.m_Title->text(), "Lives");
    EXPECT_EQ(body.m_TxtTip->text(), "Refill your lives and keep playing!");
    EXPECT_EQ(body.m_Concern->title(), "Refill");
    EXPECT_FALSE(body.m_TxtTime->text().empty());
    // The life is added behind the window's back, with nothing told to it, so only its own refresh
    // can turn the 3 into a 4.
    player->liveInfo.AddLive();
    app.StepSeconds(1.01);
    EXPECT_EQ(body.m_LivesNum->text(), "4");
}

TEST_F(Lives, TheCloseButtonSendsItsEvent) {
    LivesBuyingWin_UIView* window = manager->OpenUI<LivesBuyingWin_UIView>();
    ASSERT_NE(window, nullptr);
    app.StepSeconds(1);
    TapCenter(*Body(*window).m_close);
    EXPECT_TRUE(app.RunUntil([&] { return window->Disposed(); }, 3));
    // The test makes a single tap, so the count over the whole log must be exactly 1.
    EXPECT_EQ(LogCount(LogLevel::Info, "eventName is: click_energy_close"), 1);
}

}  // namespace
