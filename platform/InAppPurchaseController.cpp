/*
 * Drives store billing between the game's services and the host bridge. Init starts the
 * connection, GetGoodsInfo then queries products in batches, and BuyGood checks the offer, opens
 * the overlay and passes the product id to the host. The answer comes back later through OnAward
 * or OnBuyFailed, which close the overlay before anything else. The state kept here between the
 * two is the id of the last offer started, needed because a failure answer carries only a reason.
 */
#include "platform/InAppPurchaseController.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Waits.h"
#include "platform/AnalysisController.h"
#include "platform/AnalysisEventNames.h"
#include "platform/CrossAndroid.h"
#include "platform/GameServices.h"

namespace {

constexpr std::size_t batchSize = 5;
constexpr float batchPauseSeconds = 0.5f;
constexpr int reportClick = 1;
constexpr int reportSuccess = 2;
constexpr int reportCancel = 6;
constexpr std::string_view cancelReason = "USER_CANCELED";
constexpr const char* failureToastKey = "Purchase failed, please check your internet connection";
constexpr const char* restoreCompletedKey = "恢复购买成功提示条";
constexpr const char* restoreFailedKey = "恢复失败提示条";

// Fetched for each use rather than kept, so code that resumes after a wait does not hold services
// that Install has since destroyed.
GameServices& Services() { return GameServices::Current(); }

std::optional<GameServices::OfferRow> FindOffer(int goodId) {
    const std::vector<GameServices::OfferRow> offers = Services().Offers();
    const auto row = std::find_if(offers.begin(), offers.end(),
                                  [goodId](const GameServices::OfferRow& offer) { return offer.id == goodId; });
    if (row == offers.end()) return std::nullopt;
    // Returns a copy, since the row lives in a local vector that ends with this function.
    return *row;
}

void Toast(std::string_view key) { Services().Tip(Services().GetLocalization(key)); }

engine::core::Routine FailRestoreNextFrame() {
    co_await engine::core::NextFrame{};
    InAppPurchaseController::OnRestoreFailed("the host has no restore call");
}

}  // namespace

void InAppPurchaseController::Init() { CrossAndroid::Instance().StartConnectIenum(); }

engine::core::Routine InAppPurchaseController::GetGoodsInfo() {
    // This copy lives in the coroutine, so the loop can go on over it after each pause even if the
    // game's table changes meanwhile.
    const std::vector<GameServices::OfferRow> offers = Services().Offers();
    std::vector<std::pair<std::string, std::string>> batch;
    std::set<std::string> asked;
    for (const GameServices::OfferRow& offer : offers) {
        // insert reports false for a product id already in the set, so when several offers share a
        // product the first row is the one that asks.
        if (!asked.insert(offer.productId).second) {
            Services().LogWarning("InAppPurchaseController: product id \"" + offer.productId + "\" of offer " +
                                  std::to_string(offer.id) + " is already asked for; skipped");
            continue;
        }
        // A full batch goes out only when another id needs room, so no pause follows the last
        // query. Twelve distinct ids give 5, a pause, 5, a pause, then 2 after the loop; exactly
        // five give one query and no pause.
        if (batch.size() == batchSize) {
            CrossAndroid::Instance().queryShopDetails(batch);
            co_await engine::core::WaitSeconds(batchPauseSeconds);
            batch.clear();
        }
        batch.emplace_back(offer.productId, offer.productId);
    }
    if (!batch.empty()) CrossAndroid::Instance().queryShopDetails(batch);
}

void InAppPurchaseController::StartGoodsInfo(engine::core::Behaviour& bridge) { bridge.StartRoutine(GetGoodsInfo()); }

void InAppPurchaseController::BuyGood(int goodId) {
    // Looked up first: the overlay must not open for a purchase that cannot reach the host.
    const std::optional<GameServices::OfferRow> offer = FindOffer(goodId);
    if (!offer) {
        Services().LogError("InAppPurchaseController: BuyGood of offer " + std::to_string(goodId) +
                            ", which the offer table lacks; nothing bought");
        return;
    }
    Services().OpenBusyOverlay();
    // Set before the host is called, so a cancellation can be reported under this offer even if it
    // arrives during that call.
    curGoodId = goodId;
    Services().OnReport(reportClick, std::nullopt);
    Services().SetActivityPurchase(Services().GetActivityTime() > 0);
    CrossAndroid::Instance().BuyGoods(offer->productId);
}

void InAppPurchaseController::OnAward(int goodId, bool showTips) {
    Services().CloseBusyOverlay();
    Services().LogWarning("OnAward : " + std::to_string(goodId));
    // The grant decides the rest: when it is refused, neither the success report nor the analytics
    // event is sent, but the overlay is already closed.
    if (!Services().OnInAppPurchase(goodId, showTips)) return;
    Services().OnReport(reportSuccess, goodId);
    // The report takes the offer id while the event name needs the product id, hence the second
    // lookup. If the row is gone, just the event is skipped; the grant stands.
    if (const std::optional<GameServices::OfferRow> offer = FindOffer(goodId))
        AnalysisController::TraceEventWithLevel(std::string(AnalysisEventNames::SuccessInpurPrefix) + offer->productId);
}

void InAppPurchaseController::OnBuyFailed(std::string_view reason) {
    Services().CloseBusyOverlay();
    // Only this exact reason counts as a cancellation in the account's reports; the toast and the
    // log line follow for any reason.
    if (reason == cancelReason) Services().OnReport(reportCancel, curGoodId);
    Toast(failureToastKey);
    Services().LogWarning("OnBuyFailed");
}

void InAppPurchaseController::Restore() {
    Services().OpenBusyOverlay();
    CrossAndroid::Instance().StartRoutine(FailRestoreNextFrame());
}

void InAppPurchaseController::OnRestoreCompleted() {
    Services().CloseBusyOverlay();
    Toast(restoreCompletedKey);
}

void InAppPurchaseController::OnRestoreFailed(std::string_view) {
    Services().CloseBusyOverlay();
    Toast(restoreFailedKey);
}

void InAppPurchaseController::ResetForRun() { curGoodId = 0; }
