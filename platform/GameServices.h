#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {
class Behaviour;
}

// What the platform layer needs of the game, installed once at start-up: the game's levelled log,
// the toast, localised texts, the current level, whether the player data has loaded, the settings
// store (Bool and String by key name), the offer rows, the receiver of billing answers, and what a
// purchase needs of the game: the busy overlay, the account's reports and the purchase state.
//
// This base is the neutral form used until the game installs its own: it logs to the engine's log,
// shows no toast, gives a key back as its text, level 0, not loaded, each setting's fallback and no
// offers, and warns once per service it stands in for. A game adapter overrides what it provides.
class GameServices {
public:
    // One row of the offer table: the game's offer id and the store's product id, in table order.
    struct OfferRow {
        int id = 0;
        std::string productId;
    };

    GameServices();
    virtual ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // The installed services, else the neutral ones.
    static GameServices& Current();
    // Null puts the neutral ones back.
    static void Install(std::unique_ptr<GameServices> services);

    virtual void Log(std::string_view line);
    virtual void LogWarning(std::string_view line);
    virtual void LogError(std::string_view line);

    // A short text over the home screens.
    virtual void Tip(std::string_view text);
    virtual std::string GetLocalization(std::string_view key);
    virtual int CurrentLevel();
    // The player data has finished loading.
    virtual bool InitEnd();

    virtual bool GetBool(std::string_view key, bool fallback);
    virtual void SetBool(std::string_view key, bool value);
    virtual std::string GetString(std::string_view key, std::string_view fallback);
    virtual void SetString(std::string_view key, std::string_view value);

    virtual std::vector<OfferRow> Offers();

    // Billing answers: the store connected (start the product query on the bridge), a product
    // was bought (grant the offer), a purchase failed.
    virtual void StartGoodsInfo(engine::core::Behaviour& bridge);
    virtual void OnAward(int goodId, bool showTips);
    virtual void OnBuyFailed(std::string_view reason);

    // The busy overlay over a purchase or a restore.
    virtual void OpenBusyOverlay();
    virtual void CloseBusyOverlay();
    // The account's purchase counters and their events (1 click, 2 success with the offer, 6 cancel).
    virtual void OnReport(int type, std::optional<int> goodId);
    // The purchase state: seconds left in the offer window, the flag set when a purchase starts,
    // and the grant of an offer (false when the offer is unknown and nothing was granted).
    virtual int GetActivityTime();
    virtual void SetActivityPurchase(bool inWindow);
    virtual bool OnInAppPurchase(int goodId, bool showTips);

private:
    enum Service { Toast, Localisation, Level, PlayerData, Settings, OfferTable, Overlay, Account, Purchase, ServiceCount };

    void WarnOnce(Service service, std::string_view what);

    std::array<bool, ServiceCount> warned{};
};
