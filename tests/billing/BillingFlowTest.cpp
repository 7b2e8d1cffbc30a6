/*
 * Plays the Android host against the purchase controller and checks both ends: the calls the host
 * receives, and the overlay, toasts, reports and grants the fixture records in `game`. A test
 * sends host messages or calls the controller, steps frames so that queued replies and timed
 * routines can run, then reads the records. Tests that send a host message first call
 * CrossAndroid::Instance() or InAppPurchaseController::Init(). The records are kept in order and
 * mostly compared whole, so an extra toast or a second close fails a test as surely as a missing
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/HostRegistry.h"
#include "platform/CrossAndroid.h"
#include "platform/InAppPurchaseController.h"
#include "tests/billing/BillingFixture.h"

namespace {

using billing_test::BillingTest;
using engine::core::LogLevel;
using engine::host::HostBinding;
using Report = std::pair<int, std::optional<int>>;

// The fixture's GetLocalization hands back its key unchanged, so this text matches whether or not
// the controller localizes it.
constexpr const char* failureToast = "Purchase failed, please check your internet connection";

// Searches every line logged so far in the test, so a match may come from an earlier step. The
// level must be equal, not merely at least as severe.
bool Logged(support::HeadlessApp& app, LogLevel level, std::string_view fragment) {
    for (const auto& line : app.Logs().Lines())
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

// --- The product query -------------------------------------------------------------------------

struct QueryCase {
    const char* name;
    int offers;
    // Expected size of each query in sending order; an empty list means that no query may be sent.
    std::vector<std::size_t> batchSizes;
};

class ProductQuery : public BillingTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(ProductQuery, SendsBatchesOfFiveHalfASecondApart) {
    Offers(GetParam().offers);
    CrossAndroid::Instance();
    app.Host().Send("onBillingServiceConnected", "true");
    app.StepFrames(1);
    // The first batch's own send time is the origin for the others. With no offers there is no
    // first batch, and the 0 is never used because the loop below has nothing to visit.
    const double connectedAt = app.Host().CallsTo("queryShopDetails").empty()
                                   ? 0
                                   : app.Host().CallsTo("queryShopDetails").front().time;
    // Long enough for the two half-second gaps of the largest case, with time left over for a
    // surplus batch to show up.
    app.StepSeconds(3);

    const auto queries = Queries();
    // Must stop the test on a mismatch, since the loop indexes batchSizes by the number of
    // queries.
    ASSERT_EQ(queries.size(), GetParam().batchSizes.size());
    // Counts on across batches, so the ids are checked as one sequence: with eleven offers the
    // second batch starts at p6 and the third holds p11 alone.
    int next = 1;
    for (std::size_t i = 0; i < queries.size(); ++i) {
        ASSERT_EQ(queries[i].first.size(), GetParam().batchSizes[i]) << "batch " << i;
        for (const std::string& id : queries[i].first) EXPECT_EQ(id, "p" + std::to_string(next++));
        // Batch i is due i * 0.5 s after the first, so the third at 1.0 s. The 1/30 s allowance is
        // there because a wait ends on a frame, not at the exact time.
        EXPECT_NEAR(queries[i].second - connectedAt, 0.5 * static_cast<double>(i), 1.0 / 30 + 1e-9) << "batch " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Billing, ProductQuery,
                         ::testing::Values(QueryCase{"Eleven", 11, {5, 5, 1}}, QueryCase{"Twelve", 12, {5, 5, 2}},
                                           QueryCase{"Five", 5, {5}}, QueryCase{"Six", 6, {5, 1}},
                                           QueryCase{"None", 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BillingTest, ARepeatedProductIdIsSkippedAndEveryBatchStillGoes) {
    Offers(12);
    // Index 3 is offer 4, so p4 disappears and p2 occurs twice. The skipped offer takes no place
    // in its batch: the first one reaches on to p6, and the eleven remaining ids split into 5, 5
    // and 1.
    game.offers[3].productId = "p2";
    CrossAndroid::Instance();
    app.Host().Send("onBillingServiceConnected", "true");
    app.StepSeconds(3);

    const auto queries = Queries();
    ASSERT_EQ(queries.size(), 3u);
    EXPECT_EQ(queries[0].first, (std::vector<std::string>{"p1", "p2", "p3", "p5", "p6"}));
    EXPECT_EQ(queries[1].first, (std::vector<std::string>{"p7", "p8", "p9", "p10", "p11"}));
    EXPECT_EQ(queries[2].first, (std::vector<std::string>{"p12"}));
    EXPECT_TRUE(Logged(app, LogLevel::Warning, "\"p2\" of offer 4"));
}

TEST_F(BillingTest, EachConnectionRunsItsOwnQuery) {
    Offers(7);
    CrossAndroid::Instance();
    app.Host().Send("onBillingServiceConnected", "true");
    // Three frames are far less than the half-second pause, so the second connection arrives while
    // the first query still has a batch to send.
    app.StepFrames(3);
    app.Host().Send("onBillingServiceConnected", "true");
    app.StepSeconds(2);

    std::vector<std::size_t> sizes;
    for (const auto& query : Queries()) sizes.push_back(query.first.size());
    // Seven offers make batches of 5 and 2. Both first batches go out before either second one,
    // hence 5, 5, 2, 2; a new connection that cancelled the running query would leave out one of
    // the 2s.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{5, 5, 2, 2}));
}

TEST_F(BillingTest, AFailedConnectionQueriesNothing) {
    Offers(3);
    CrossAndroid::Instance();
    app.Host().Send("onBillingServiceConnected", "false");
    app.StepSeconds(1);
    EXPECT_TRUE(Queries().empty());
}

// --- The watchdog ------------------------------------------------------------------------------

TEST_F(BillingTest, TheWatchdogReconnectsEveryFiveSecondsUntilConnectedAndAfterADisconnection) {
    InAppPurchaseController::Init();
    EXPECT_EQ(app.Host().CountOf("startConnectBilling"), 1u) << "the first check runs at once";
    // 4.9 s and then 0.2 s more bracket the five-second mark, so a check that comes early fails as
    // well as one that comes late.
    app.StepSeconds(4.9);
    EXPECT_EQ(app.Host().CountOf("startConnectBilling"), 1u);
    app.StepSeconds(0.2);
    EXPECT_EQ(app.Host().CountOf("startConnectBilling"), 2u);

    app.Host().Send("onBillingServiceConnected", "true");
    // Spans about three checks, which must all pass without a reconnect.
    app.StepSeconds(15);
    EXPECT_EQ(app.Host().CountOf("startConnectBilling"), 2u) << "no reconnect while connected";

    app.Host().Send("onBillingServiceDisconnected");
    // A check falls due in each five-second stretch, so each of these two steps adds a single
    // reconnect while the service stays disconnected.
    app.StepSeconds(5);
    EXPECT_EQ(app.Host().CountOf("startConnectBilling"), 3u);
    app.StepSeconds(5);
    EXPECT_EQ(app.Host().CountOf("startConnectBilling"), 4u) << "the routine never ends";
}

// --- Buying ------------------------------------------------------------------------------------

struct BuyCase {
    const char* name;
    // The host's answer to "buyGood"; none leaves the host silent.
    const char* callback;
    // What the callback carries: a JSON array of product ids for a consume, a plain reason for a
    // failure.
    const char* text;
    // Type 1 is reported without an offer as the buy starts. A grant adds type 2 and a
    // cancellation type 6, both with the offer id; any other failure adds nothing.
    std::vector<Report> reports;
    std::vector<std::pair<int, bool>> grants;
    std::vector<std::string> toasts;
    // Needs only to be among the logged events; others may be logged beside it.
    const char* event;
};

class Buying : public BillingTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, EndsWithTheOverlayClosed) {
    const BuyCase& c = GetParam();
    Offers(3);
    CrossAndroid::Instance();
    // Buying while unconnected shows a failure toast of its own, which would spoil the exact
    // comparison of toasts below.
    app.Host().Send("onBillingServiceConnected", "true");
    app.StepFrames(1);
    // The reply is set up before the buy and delayed by two frames, which leaves a moment to see
    // the overlay open before the answer closes it.
    app.Host().OnCall("buyGood", engine::host::ScriptedHost::Reply::AfterFrames(2, c.callback, std::string(c.text)));

    InAppPurchaseController::BuyGood(2);
    EXPECT_TRUE(game.OverlayOpen());
    EXPECT_EQ(InAppPurchaseController::CurGoodId(), 2);
    ASSERT_EQ(app.Host().CountOf("buyGood"), 1u);
    EXPECT_EQ(app.Host().CallsTo("buyGood").front().arguments.at(0).AsText(), "p2");
    app.StepFrames(5);

    // Compares the whole history, because OverlayOpen() looks only at the last entry and would
    // miss a second open or close.
    EXPECT_EQ(game.overlay, (std::vector<bool>{true, false}));
    EXPECT_EQ(game.reports, c.reports);
    EXPECT_EQ(game.grants, c.grants);
    EXPECT_EQ(game.toasts, c.toasts);
    const auto events = EventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), c.event), events.end()) << c.event;
}

INSTANTIATE_TEST_SUITE_P(
    Billing, Buying,
    ::testing::Values(BuyCase{"Approved", "onConsumePurchase", "[\"p2\"]", {{1, std::nullopt}, {2, 2}}, {{2, true}}, {},
                              "success_inpur_p2"},
                      BuyCase{"Cancelled", "onConsumeFailed", "USER_CANCELED", {{1, std::nullopt}, {6, 2}}, {}, {failureToast},
                              "fail_USER_CANCELED"},
                      BuyCase{"Failed", "onConsumeFailed", "ERROR", {{1, std::nullopt}}, {}, {failureToast}, "fail_ERROR"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BillingTest, TheOfferWindowIsReadWhenTheBuyStarts) {
    Offers(1);
    // The three buys share one `game`, and each must overwrite the flag: 0 seconds left gives
    // false, 1 and 28800 give true.
    for (const int secondsLeft : {0, 1, 28800}) {
        game.activityTime = secondsLeft;
        InAppPurchaseController::BuyGood(1);
        ASSERT_TRUE(game.activityPurchase.has_value());
        EXPECT_EQ(*game.activityPurchase, secondsLeft > 0) << secondsLeft;
    }
}

TEST_F(BillingTest, BuyingWhileNotConnectedToastsAndStillAsksTheHost) {
    Offers(1);
    InAppPurchaseController::BuyGood(1);
    EXPECT_EQ(game.toasts, (std::vector<std::string>{failureToast}));
    EXPECT_EQ(app.Host().CountOf("buyGood"), 1u);
}

TEST_F(BillingTest, AnUnknownOfferOpensNothing) {
    Offers(3);
    InAppPurchaseController::BuyGood(42);
    EXPECT_TRUE(game.overlay.empty());
    EXPECT_TRUE(game.reports.empty());
    EXPECT_EQ(app.Host().CountOf("buyGood"), 0u);
    EXPECT_TRUE(Logged(app, LogLevel::Error, "offer 42"));
}

TEST_F(BillingTest, AConsumeWithoutABuyIsGrantedAndAnUnknownProductIsPassedOver) {
    Offers(3);
    CrossAndroid::Instance();
    // Entries are handled one by one: p3 is granted twice because repeats are not merged, and
    // "nope" matches no offer yet does not stop the p3 after it.
    app.Host().Send("onConsumePurchase", "[\"p3\",\"nope\",\"p3\"]");
    app.StepFrames(2);
    EXPECT_EQ(game.grants, (std::vector<std::pair<int, bool>>{{3, true}, {3, true}}));
    EXPECT_EQ(game.reports, (std::vector<Report>{{2, 3}, {2, 3}}));
    EXPECT_FALSE(game.OverlayOpen());
}

TEST_F(BillingTest, AnAwardOfAnOfferTheGameCannotGrantReportsNoSuccess) {
    Offers(1);
    // The fixture refuses offer 9 because just offer 1 exists. The overlay is closed all the same,
    // while the report and the event depend on the grant having succeeded.
    InAppPurchaseController::OnAward(9, true);
    EXPECT_EQ(game.overlay, (std::vector<bool>{false}));
    EXPECT_TRUE(game.reports.empty());
    EXPECT_TRUE(EventNames().empty());
}

class BillingWithoutHost : public BillingTest {
protected:
    // The binding has to be passed up here because the base constructor builds the app with it.
    BillingWithoutHost() : BillingTest(HostBinding::None) {}
};

TEST_F(BillingWithoutHost, ABuyFailsOnTheNextFrameAndClosesTheOverlay) {
    Offers(1);
    InAppPurchaseController::BuyGood(1);
    EXPECT_TRUE(game.OverlayOpen());
    app.StepFrames(2);
    EXPECT_EQ(game.overlay, (std::vector<bool>{true, false}));
    // The first toast comes from buying while unconnected, the second from the failure a frame
    // later.
    EXPECT_EQ(game.toasts, (std::vector<std::string>{failureToast, failureToast}));
    EXPECT_EQ(game.reports, (std::vector<Report>{{1, std::nullopt}}));
}

// --- Restoring ---------------------------------------------------------------------------------

TEST_F(BillingTest, ARestoreFailsOnTheNextFrameAndNeverReadsAsCompleted) {
    InAppPurchaseController::Restore();
    EXPECT_TRUE(game.OverlayOpen());
    app.StepFrames(2);
    EXPECT_EQ(game.overlay, (std::vector<bool>{true, false}));
    // The exact list also rules out a completion message shown next to the failure.
    EXPECT_EQ(game.toasts, (std::vector<std::string>{"恢复失败提示条"}));
}

}  // namespace
