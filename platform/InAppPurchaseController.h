#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine::core {
class Behaviour;
}

// Store billing: keeps the billing service connected, asks the host for the products of the offer
// table, and runs a purchase from the busy overlay to the grant or the failure toast. The busy
// overlay, the account reports and the purchase state are reached through GameServices.
//
// The overlay cannot close itself, so every path that opens it ends in OnAward, OnBuyFailed or
// OnRestoreFailed; an offer id the table lacks opens nothing.
class InAppPurchaseController {
public:
    // A list of product ids; kept for the host's restore answer, which nothing sends yet.
    struct PurchaseIdentifier {
        std::vector<std::string> Identifiers;
    };

    // One product's store details as the host describes them.
    struct SkuInfo {
        std::string productId;
        std::string type;
        std::string title;
        std::string name;
        std::string price;
        int price_amount_micros = 0;
        std::string price_currency_code;
        std::string description;
        std::string skuDetailsToken;
    };

    InAppPurchaseController() = delete;

    // Starts the billing watchdog on the bridge object "CrossAndroidObject".
    static void Init();

    // Asks the host for the products of the offer table in batches of 5, half a second apart. A
    // product id already asked for in this run of the query is skipped with a warning.
    static engine::core::Routine GetGoodsInfo();
    // Starts GetGoodsInfo on the bridge; what the billing receiver runs on every connection.
    static void StartGoodsInfo(engine::core::Behaviour& bridge);

    // Starts buying the offer with that id: overlay, click report, the offer-window flag, the host.
    static void BuyGood(int goodId);
    // A consumed purchase: closes the overlay and grants the offer.
    static void OnAward(int goodId, bool showTips);
    // A failed or cancelled purchase: closes the overlay and shows the failure toast.
    static void OnBuyFailed(std::string_view reason);

    // The host has no restore call, so a restore opens the overlay and fails on the next frame.
    static void Restore();
    static void OnRestoreCompleted();
    static void OnRestoreFailed(std::string_view localizedDescription);

    // The offer of the purchase started last; 0 before any.
    static int CurGoodId() { return curGoodId; }

    // Back to the start of a run (tests and a restarted game).
    static void ResetForRun();

private:
    static inline int curGoodId = 0;
};
