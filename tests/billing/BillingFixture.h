#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/host/ScriptedHost.h"
#include "platform/CrossAndroid.h"
#include "platform/GameServices.h"
#include "platform/InAppPurchaseController.h"
#include "tests/support/HeadlessApp.h"

namespace billing_test {

// What the game holds behind its services during a purchase, kept by the test to set and read.
struct Game {
    std::vector<GameServices::OfferRow> offers;
    std::vector<std::string> toasts;
    // Every open and close of the busy overlay, in order: true opens.
    std::vector<bool> overlay;
    std::vector<std::pair<int, std::optional<int>>> reports;
    int activityTime = 0;
    std::optional<bool> activityPurchase;
    std::vector<std::pair<int, bool>> grants;

    bool OverlayOpen() const { return !overlay.empty() && overlay.back(); }
};

// The game's services with the billing receiver wired to the controller, as the game installs it.
class BillingServices final : public GameServices {
public:
    explicit BillingServices(Game& game) : game(game) {}

    void Tip(std::string_view text) override { game.toasts.emplace_back(text); }
    std::string GetLocalization(std::string_view key) override { return std::string(key); }
    int CurrentLevel() override { return 9; }
    bool InitEnd() override { return true; }
    std::vector<OfferRow> Offers() override { return game.offers; }
    void StartGoodsInfo(engine::core::Behaviour& bridge) override { InAppPurchaseController::StartGoodsInfo(bridge); }
    void OnAward(int goodId, bool showTips) override { InAppPurchaseController::OnAward(goodId, showTips); }
    void OnBuyFailed(std::string_view reason) override { InAppPurchaseController::OnBuyFailed(reason); }
    void OpenBusyOverlay() override { game.overlay.push_back(true); }
    void CloseBusyOverlay() override { game.overlay.push_back(false); }
    void OnReport(int type, std::optional<int> goodId) override { game.reports.emplace_back(type, goodId); }
    int GetActivityTime() override { return game.activityTime; }
    void SetActivityPurchase(bool inWindow) override { game.activityPurchase = inWindow; }
    bool OnInAppPurchase(int goodId, bool showTips) override {
        for (const OfferRow& offer : game.offers)
            if (offer.id == goodId) {
                game.grants.emplace_back(goodId, showTips);
                return true;
            }
        return false;
    }

private:
    Game& game;
};

inline support::HeadlessApp::Options Binding(engine::host::HostBinding binding) {
    support::HeadlessApp::Options options;
    options.hostBinding = binding;
    return options;
}

// The headless program with the scripted host bound as asked and the billing services installed.
class BillingTest : public ::testing::Test {
protected:
    explicit BillingTest(engine::host::HostBinding binding = engine::host::HostBinding::Present) : app(Binding(binding)) {
        GameServices::Install(std::make_unique<BillingServices>(game));
    }

    // Offers 1..count with the product ids "p1".."p<count>".
    void Offers(int count) {
        game.offers.clear();
        for (int id = 1; id <= count; ++id) game.offers.push_back({id, "p" + std::to_string(id)});
    }

    // The product ids of each "queryShopDetails", with the unscaled time it was sent.
    std::vector<std::pair<std::vector<std::string>, double>> Queries() {
        std::vector<std::pair<std::vector<std::string>, double>> queries;
        for (const auto& call : app.Host().CallsTo("queryShopDetails")) {
            std::vector<std::string> ids;
            const nlohmann::ordered_json batch = nlohmann::ordered_json::parse(call.arguments.at(0).AsText());
            for (auto product = batch.begin(); product != batch.end(); ++product) {
                EXPECT_EQ(product.value(), product.key());
                ids.push_back(product.key());
            }
            queries.emplace_back(std::move(ids), call.time);
        }
        return queries;
    }

    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& call : app.Host().CallsTo("logEvent")) names.push_back(call.arguments.at(0).AsText());
        return names;
    }

    Game game;
    support::HeadlessApp app;
};

}  // namespace billing_test
