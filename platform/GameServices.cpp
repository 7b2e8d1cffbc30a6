/*
 * Hands out one current set of game services and supplies neutral answers where a game gives none.
 * Callers go through Current, which picks the installed object or a static fallback; Install swaps
 * the former. A neutral method returns a harmless value and usually reports through WarnOnce,
 * whose flags belong to the object. An adapter that inherits a method therefore warns by its own
 * flags, not by the fallback's.
 */
#include "platform/GameServices.h"

#include <utility>

#include "engine/core/Log.h"

namespace {

std::unique_ptr<GameServices>& Installed() {
    // A function-local static is built on first use, so the slot is ready even if another file's
    // static initialiser asks for it.
    static std::unique_ptr<GameServices> installed;
    return installed;
}

GameServices& Neutral() {
    static GameServices neutral;
    return neutral;
}

}  // namespace

GameServices::GameServices() = default;

GameServices::~GameServices() = default;

GameServices& GameServices::Current() {
    // Chosen anew at each call, so a later Install takes effect at once for callers that do not
    // keep the reference.
    if (GameServices* installed = Installed().get()) return *installed;
    return Neutral();
}

void GameServices::Install(std::unique_ptr<GameServices> services) {
    // Back to the neutral ones: they warn afresh, as at the start of a run.
    if (!services) Neutral().warned.fill(false);
    // The assignment destroys the services installed before, so a reference taken from Current
    // earlier must not be used after this.
    Installed() = std::move(services);
}

void GameServices::WarnOnce(Service service, std::string_view what) {
    // exchange sets the flag and yields its old value in one step. Methods that pass the same
    // Service share one warning: after GetBool has warned, SetString is silent.
    if (std::exchange(warned[service], true)) return;
    engine::core::Log::Warning("GameServices: the game has not installed " + std::string(what) +
                               "; the platform layer goes on without it");
}

void GameServices::Log(std::string_view line) { engine::core::Log::Info(line); }

void GameServices::LogWarning(std::string_view line) { engine::core::Log::Warning(line); }

void GameServices::LogError(std::string_view line) { engine::core::Log::Error(line); }

void GameServices::Tip(std::string_view) { WarnOnce(Toast, "its toast (toasts are not shown)"); }

std::string GameServices::GetLocalization(std::string_view key) {
    WarnOnce(Localisation, "its texts (keys are shown as they are)");
    return std::string(key);
}

int GameServices::CurrentLevel() {
    WarnOnce(Level, "the current level (level 0 is used)");
    return 0;
}

bool GameServices::InitEnd() {
    WarnOnce(PlayerData, "its player data (taken as not loaded)");
    return false;
}

bool GameServices::GetBool(std::string_view, bool fallback) {
    WarnOnce(Settings, "its settings store (settings read their defaults and are not kept)");
    return fallback;
}

void GameServices::SetBool(std::string_view, bool) {
    WarnOnce(Settings, "its settings store (settings read their defaults and are not kept)");
}

std::string GameServices::GetString(std::string_view, std::string_view fallback) {
    WarnOnce(Settings, "its settings store (settings read their defaults and are not kept)");
    return std::string(fallback);
}

void GameServices::SetString(std::string_view, std::string_view) {
    WarnOnce(Settings, "its settings store (settings read their defaults and are not kept)");
}

std::vector<GameServices::OfferRow> GameServices::Offers() {
    WarnOnce(OfferTable, "its offer table (no offer is known)");
    // With no rows, BuyGood refuses every id and GetGoodsInfo sends no query.
    return {};
}

// Billing answers are rare and each one matters, so every one that has nowhere to go is reported.
void GameServices::StartGoodsInfo(engine::core::Behaviour&) {
    engine::core::Log::Warning(
        "GameServices: billing connected, but the game has no billing receiver to query products");
}

void GameServices::OnAward(int goodId, bool) {
    engine::core::Log::Warning("GameServices: offer " + std::to_string(goodId) +
                               " was bought, but the game has no billing receiver to grant it");
}

void GameServices::OnBuyFailed(std::string_view) {
    engine::core::Log::Warning("GameServices: a purchase failed, but the game has no billing receiver to tell");
}

void GameServices::OpenBusyOverlay() { WarnOnce(Overlay, "its busy overlay (purchases run without it)"); }

void GameServices::CloseBusyOverlay() { WarnOnce(Overlay, "its busy overlay (purchases run without it)"); }

void GameServices::OnReport(int, std::optional<int>) {
    WarnOnce(Account, "its account reports (purchase counters are not kept)");
}

int GameServices::GetActivityTime() {
    WarnOnce(Purchase, "its purchase state (no offer window, nothing granted)");
    // Zero seconds makes BuyGood pass false to SetActivityPurchase, so the purchase counts as
    // outside the offer window.
    return 0;
}

void GameServices::SetActivityPurchase(bool) {
    WarnOnce(Purchase, "its purchase state (no offer window, nothing granted)");
}

bool GameServices::OnInAppPurchase(int goodId, bool) {
    WarnOnce(Purchase, "its purchase state (no offer window, nothing granted)");
    // Logged at every call, unlike the warning above it, so each ungranted offer leaves its id in
    // the log.
    engine::core::Log::Error("GameServices: offer " + std::to_string(goodId) + " was not granted");
    // False stops InAppPurchaseController::OnAward before it reports a success.
    return false;
}
