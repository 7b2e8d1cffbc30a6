/*
 * Forwards each platform request to the game object that can answer it: log lines to Dbg, settings
 * through Find to the settings component, billing to the purchase controller, and purchase state
 * to the player records. The class holds no state of its own and looks its targets up anew on each
 * call, so it can be used before they exist. A missing target then leads to a fallback, an empty
 * result or a dropped call.
 */
#include "app/GamePlatformServices.h"

#include "app/Dbg.h"
#include "app/ToastScreen.h"
#include "app/UIManager.h"
#include "data/ConfigManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerRecords.h"
#include "data/PlayerSettingComponent.h"
#include "engine/framework/ComponentRegistry.h"
#include "platform/InAppPurchaseController.h"

namespace {

// Shared by OpenBusyOverlay and CloseBusyOverlay, so that the one closes the screen the other
// opened.
constexpr std::string_view busyOverlay = "WaitUI_UIView";
constexpr std::string_view services = "GamePlatformServices";

// Callers must check for null: without the manager the error is logged and the overlay call is
// dropped.
GameMain::UIManager* Screens() {
    auto* screens = engine::framework::ComponentRegistry::GetComponent<GameMain::UIManager>();
    if (!screens) Dbg::LogError("GamePlatformServices: no home screen manager for the busy overlay");
    return screens;
}

}  // namespace

void GamePlatformServices::Log(std::string_view line) { Dbg::Log(line); }

void GamePlatformServices::LogWarning(std::string_view line) { Dbg::LogWarning(line); }

void GamePlatformServices::LogError(std::string_view line) { Dbg::LogError(line); }

// Translates the platform's text key into the enum member the component works with, by comparing
// it with the key name of each entry in turn. The result holds a reference to the component, so
// use it at once and do not keep it.
std::optional<GamePlatformServices::Setting> GamePlatformServices::Find(std::string_view key) {
    auto* settings = engine::framework::ComponentRegistry::GetComponent<PlayerSettingComponent>();
    if (!settings) {
        Dbg::LogError("GamePlatformServices: no settings component for the setting " + std::string(key));
        return std::nullopt;
    }
    for (const auto& [member, entry] : settings->SettingDic)
        if (PlayerSettingComponent::GetSettingKey(member) == key) return Setting{*settings, member};
    Dbg::LogError("GamePlatformServices: there is no setting " + std::string(key));
    return std::nullopt;
}

// The fallback covers only a failed Find. Once the key is known, the answer is whatever
// ReadSetting gives, and the fallback plays no part.
bool GamePlatformServices::GetBool(std::string_view key, bool fallback) {
    const std::optional<Setting> setting = Find(key);
    return setting ? setting->component.ReadSetting<bool>(setting->key) : fallback;
}

void GamePlatformServices::SetBool(std::string_view key, bool value) {
    if (const std::optional<Setting> setting = Find(key)) setting->component.SaveSetting(setting->key, value);
}

std::string GamePlatformServices::GetString(std::string_view key, std::string_view fallback) {
    const std::optional<Setting> setting = Find(key);
    return setting ? setting->component.ReadSetting<std::string>(setting->key) : std::string(fallback);
}

void GamePlatformServices::SetString(std::string_view key, std::string_view value) {
    if (const std::optional<Setting> setting = Find(key))
        setting->component.SaveSetting(setting->key, std::string(value));
}

void GamePlatformServices::Tip(std::string_view text) { ToastScreen::Tip(text); }

std::string GamePlatformServices::GetLocalization(std::string_view key) { return PlayerRecords::Localize(key); }

int GamePlatformServices::CurrentLevel() { return PlayerRecords::CurrentLevel(); }

// Reads the registry directly and logs nothing when the manager is absent, so it can be polled
// during start-up.
bool GamePlatformServices::InitEnd() {
    const PlayerDataManager* player = engine::framework::ComponentRegistry::GetComponent<PlayerDataManager>();
    return player != nullptr && player->initEnd;
}

std::vector<GameServices::OfferRow> GamePlatformServices::Offers() {
    const ConfigManager* config = PlayerRecords::Config(services);
    // The tables may be missing as a whole or just this one; both give an empty list, which only
    // the logged error tells apart from a table without rows.
    if (!config || !config->inPurchaseConfigDic) {
        Dbg::LogError("GamePlatformServices: the offer table is not loaded; no offer is known");
        return {};
    }
    std::vector<OfferRow> rows;
    for (const XlsxInfo::InPurchaseConfig& row : config->inPurchaseConfigDic->Rows())
        rows.push_back({row.id, row.productId});
    return rows;
}

void GamePlatformServices::StartGoodsInfo(engine::core::Behaviour& bridge) {
    InAppPurchaseController::StartGoodsInfo(bridge);
}

void GamePlatformServices::OnAward(int goodId, bool showTips) { InAppPurchaseController::OnAward(goodId, showTips); }

void GamePlatformServices::OnBuyFailed(std::string_view reason) { InAppPurchaseController::OnBuyFailed(reason); }

void GamePlatformServices::OpenBusyOverlay() {
    if (GameMain::UIManager* screens = Screens()) screens->OpenUI(busyOverlay);
}

void GamePlatformServices::CloseBusyOverlay() {
    if (GameMain::UIManager* screens = Screens()) screens->CloseUI(busyOverlay);
}

// Without a player manager the report is dropped, not queued for later.
void GamePlatformServices::OnReport(int type, std::optional<int> goodId) {
    if (PlayerDataManager* player = PlayerRecords::Manager(services)) player->accountInfo.OnReport(type, goodId);
}

// Answers 0 when there is no player manager.
int GamePlatformServices::GetActivityTime() {
    PlayerDataManager* player = PlayerRecords::Manager(services);
    return player ? player->inAppPurchaseInfo.GetActivityTime() : 0;
}

void GamePlatformServices::SetActivityPurchase(bool inWindow) {
    if (PlayerDataManager* player = PlayerRecords::Manager(services)) player->inAppPurchaseInfo.ActivityPurchase = inWindow;
}

// The && stops at a null manager, so the purchase is not passed on and the caller gets false.
// Otherwise the result is that of the player's purchase record.
bool GamePlatformServices::OnInAppPurchase(int goodId, bool showTips) {
    PlayerDataManager* player = PlayerRecords::Manager(services);
    return player && player->inAppPurchaseInfo.OnInAppPurchase(goodId, showTips);
}
