#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/PlayerSettingEnum.h"
#include "platform/GameServices.h"

class PlayerSettingComponent;

// The game's side of the platform layer: lines go through Dbg, Bool and String settings through
// PlayerSettingComponent by their key names, billing through InAppPurchaseController, and what a
// purchase needs through the player records and the home screens. What is not here yet answers as
// the neutral services do. Installed once at start-up:
//     GameServices::Install(std::make_unique<GamePlatformServices>());
class GamePlatformServices : public GameServices {
public:
    void Log(std::string_view line) override;
    void LogWarning(std::string_view line) override;
    void LogError(std::string_view line) override;

    // A key the settings table lacks, or a read before the settings component has woken, is logged and
    // answers the fallback; such a write is logged and dropped.
    bool GetBool(std::string_view key, bool fallback) override;
    void SetBool(std::string_view key, bool value) override;
    std::string GetString(std::string_view key, std::string_view fallback) override;
    void SetString(std::string_view key, std::string_view value) override;

    // The home screens' toast.
    void Tip(std::string_view text) override;
    std::string GetLocalization(std::string_view key) override;
    int CurrentLevel() override;
    // Whether the player data has finished loading; false while there is no manager.
    bool InitEnd() override;

    // The rows of InPurchaseConfig; none, logged, while the tables are not loaded.
    std::vector<OfferRow> Offers() override;
    void StartGoodsInfo(engine::core::Behaviour& bridge) override;
    void OnAward(int goodId, bool showTips) override;
    void OnBuyFailed(std::string_view reason) override;

    // WaitUI_UIView, opened and closed by name.
    void OpenBusyOverlay() override;
    void CloseBusyOverlay() override;
    void OnReport(int type, std::optional<int> goodId) override;
    int GetActivityTime() override;
    void SetActivityPurchase(bool inWindow) override;
    bool OnInAppPurchase(int goodId, bool showTips) override;

private:
    struct Setting {
        PlayerSettingComponent& component;
        PlayerSettingEnum key;
    };

    static std::optional<Setting> Find(std::string_view key);
};
