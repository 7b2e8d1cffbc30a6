/*
 * Grants bought offers and runs the recurring offer window. Flags and the stage are read from the
 * settings on each call, while the cycle start is cached in activityStartTime and written through
 * by StartCycle. A purchase looks up its offer row, pays everything into the player's records, and
 * only then picks how to show it: the main screen's effect or a toast.
 */
#include "data/InAppPurchaseInfo.h"

#include <string>
#include <string_view>
#include <utility>

#include "app/MainScreen.h"
#include "app/ShopScreen.h"
#include "app/UIManager.h"
#include "data/ConfigManager.h"
#include "data/GameConfig.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerRecords.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "platform/AdController.h"

namespace {

constexpr const char* record = "InAppPurchaseInfo";
// In seconds: 480 * 60 = 28800.
constexpr std::int64_t window = std::int64_t{GameConfig::InAppActivityTime} * 60;
// Window and pause in seconds: (480 + 4320) * 60 = 288000.
constexpr std::int64_t cycle = (std::int64_t{GameConfig::InAppActivityTime} + GameConfig::InAppActivityIntervalTime) * 60;
constexpr std::string_view pigBankScreen = "PigBankUI_UIView";
constexpr int typeRemoveAds = 2;
constexpr int typePigBank = 4;
constexpr int pigBankPromptAboveLevel = 6;
// Prop ids of the counts the offer's columns fill, in the order they are granted.
constexpr int propPlace = 2;
constexpr int propUndo = 1;
constexpr int propRefresh = 3;
constexpr int propHint = 4;

GameMain::UIManager* Screens() { return engine::framework::ComponentRegistry::GetComponent<GameMain::UIManager>(); }

void CloseScreen(std::string_view name) {
    if (GameMain::UIManager* screens = Screens()) screens->CloseUI(name);
}

// Null when there is no UI manager, when the screen is not showing, or when the one showing under
// that name is of another type.
template <class Screen>
Screen* Showing() {
    GameMain::UIManager* screens = Screens();
    return screens ? dynamic_cast<Screen*>(screens->GetShowingUI(Screen::ClassName)) : nullptr;
}

}  // namespace

bool InAppPurchaseInfo::RemoveADS() const {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    return settings && settings->ReadSetting<bool>(PlayerSettingEnum::RemoveADS);
}

void InAppPurchaseInfo::SetRemoveADS(bool value) {
    if (value) CloseScreen(ShopScreen::ClassName);
    if (PlayerSettingComponent* settings = PlayerRecords::Settings(record))
        settings->SaveSetting(PlayerSettingEnum::RemoveADS, value);
}

int InAppPurchaseInfo::InAppPurchaseStage() const {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    // Without settings the stage reads as 1.
    return settings ? settings->ReadSetting<int>(PlayerSettingEnum::InAppPurchaseStage) : 1;
}

void InAppPurchaseInfo::SetInAppPurchaseStage(int value) {
    if (PlayerSettingComponent* settings = PlayerRecords::Settings(record))
        settings->SaveSetting(PlayerSettingEnum::InAppPurchaseStage, value);
    // Comes after the save so that the shop lists its offers for the stage just stored.
    if (ShopScreen* shop = Showing<ShopScreen>()) shop->OnGameStage();
}

int InAppPurchaseInfo::GetActivityTime() {
    const std::int64_t now = PlayerRecords::Now();
    // The store is read only while no start is cached; later calls work from the member.
    if (activityStartTime == 0) {
        PlayerSettingComponent* settings = PlayerRecords::Settings(record);
        activityStartTime = settings ? settings->ReadSetting<std::int64_t>(PlayerSettingEnum::InAppPurchaseActivityTime) : 0;
        // A stored 0 means no cycle has begun yet.
        if (activityStartTime == 0 || now - activityStartTime > cycle) StartCycle(now);
    }
    const std::int64_t elapsed = now - activityStartTime;
    // A negative elapsed time has to be caught before the remainder below: at -100 the result
    // would be 28900 seconds, more than the whole window.
    if (elapsed < 0) {
        engine::core::Log::Warning("InAppPurchaseInfo: the clock is " + std::to_string(-elapsed) +
                                   " s before the offer cycle's start; a new cycle starts now");
        StartCycle(now);
    } else if (elapsed > cycle) {
        StartCycle(now);
    }
    // Taken afresh from the start, which may just have moved. 1000 seconds into the cycle leaves
    // 27800, and 30000 seconds in gives 0. At exactly 288000 the remainder is 0, so the full
    // window shows before the start itself is moved.
    const std::int64_t into = (now - activityStartTime) % cycle;
    return into < window ? static_cast<int>(window - into) : 0;
}

void InAppPurchaseInfo::StartCycle(std::int64_t now) {
    // Set even when there are no settings, so the cycle still holds for this run.
    activityStartTime = now;
    if (PlayerSettingComponent* settings = PlayerRecords::Settings(record))
        settings->SaveSetting(PlayerSettingEnum::InAppPurchaseActivityTime, now);
}

bool InAppPurchaseInfo::OnInAppPurchase(int goodId, bool showTips) {
    const ConfigManager* config = PlayerRecords::Config(record);
    PlayerDataManager* player = PlayerRecords::Manager(record);
    const XlsxInfo::InPurchaseConfig* offer =
        config && config->inPurchaseConfigDic ? config->inPurchaseConfigDic->Find(goodId) : nullptr;
    // Checked before anything is paid, so a failed lookup grants nothing at all.
    if (!offer || !player) {
        engine::core::Log::Error("InAppPurchaseInfo: offer " + std::to_string(goodId) +
                                 " cannot be granted (not in the offer table, or no player data)");
        return false;
    }
    const int gold = ActivityPurchase ? offer->trueGold : offer->gold;
    player->coinInfo.AddCoins(gold);
    player->propInfo.OnPropNumChange(propPlace, offer->prop1);
    player->propInfo.OnPropNumChange(propUndo, offer->prop2);
    player->propInfo.OnPropNumChange(propRefresh, offer->prop3);
    player->propInfo.OnPropNumChange(propHint, offer->prop4);
    // The offer's time is in hours: 2 becomes 7200 seconds. It is widened first so the product
    // cannot overflow int.
    player->infinity.AddInfinityTime(std::int64_t{offer->time} * 3600);
    if (offer->stageEnd == 1) SetInAppPurchaseStage(InAppPurchaseStage() + 1);
    int piggy = 0;
    if (offer->type == typePigBank) {
        // The amount is read before the bank is opened, so that the effect below can count what it
        // held.
        piggy = player->pigBankData.GetContainsCoinsNum();
        player->pigBankData.OnOpenPigBank();
    }
    if (offer->type == typeRemoveAds) {
        SetRemoveADS(true);
        AdController::HideBannerAd();
    }
    const bool gainedProps = offer->prop1 + offer->prop2 + offer->prop3 + offer->prop4 > 0;
    // What the bar counts up is what was paid in: the window's amount only when it was granted.
    const int gainedCoins = piggy + gold;
    // An offer that brings neither coins nor props, such as one that only removes adverts, has
    // nothing to animate and falls through to the toast.
    if (MainScreen* main = Showing<MainScreen>(); main && (gainedProps || gainedCoins > 0)) {
        // Must be set before ShowInAppPurchaseEffect, and replaces whatever count was pending.
        player->coinInfo.effectCount = gainedCoins;
        CloseScreen(pigBankScreen);
        CloseScreen(ShopScreen::ClassName);
        main->ShowInAppPurchaseEffect();
        return true;
    }
    // No effect will run on this path, so the pending counts are cleared rather than left to
    // appear later.
    player->coinInfo.effectCount = 0;
    player->propInfo.UpgradeEffect();
    if (showTips) PlayerDataScreens::ShowTip(PlayerRecords::Localize("buy success"));
    return true;
}

void InAppPurchaseInfo::CheckShowGetPigbank() {
    // The flag is raised before the other tests, so a run that fails on level or coins is not
    // asked again.
    if (std::exchange(ShowGetPigbank, true)) return;
    PlayerDataManager* player = PlayerRecords::Manager(record);
    if (!player || player->accountInfo.CurLevel() <= pigBankPromptAboveLevel) return;
    if (player->pigBankData.GetContainsCoinsNum() < GameConfig::PigBankVal1) return;
    if (GameMain::UIManager* screens = Screens()) screens->OpenUI(pigBankScreen);
}
