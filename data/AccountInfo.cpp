/*
 * Level and theme are read from the settings on each call and written back at once, so the account
 * keeps no copy of them. The report counters do live in memory: Init loads them, and OnReport
 * raises them and stores the whole record again, so Init has to run before any report counts. The
 * two helpers look up their component per call and log when it is absent; callers then skip that
 * work or use a fallback.
 */
#include "data/AccountInfo.h"

#include <algorithm>
#include <string>

#include "data/ConfigManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "platform/AnalysisController.h"
#include "platform/AnalysisEventNames.h"
#include "platform/EventParams.h"
#include "platform/UserInfo.h"

namespace {

using engine::framework::ComponentRegistry;

PlayerSettingComponent* Settings() {
    PlayerSettingComponent* settings = ComponentRegistry::GetComponent<PlayerSettingComponent>();
    if (!settings) engine::core::Log::Error("AccountInfo: the settings component is not there");
    return settings;
}

// The component can exist while its tables are still null, for instance after LoadAllConfig
// stopped at a failing one. Both tables read here must be present, so a null purchase table also
// stops the journey lookups.
ConfigManager* Config() {
    ConfigManager* config = ComponentRegistry::GetComponent<ConfigManager>();
    if (!config || !config->journeyConfigDic || !config->inPurchaseConfigDic) {
        engine::core::Log::Error("AccountInfo: the configuration tables are not loaded");
        return nullptr;
    }
    return config;
}

}  // namespace

void AccountInfo::Init() {
    PlayerSettingComponent* settings = Settings();
    if (!settings) return;
    ReportInfo = settings->ReadJson<::ReportInfo>(PlayerSettingEnum::ReportInfo);
    if (!ReportInfo) {
        ReportInfo.emplace();
        settings->SaveJson(PlayerSettingEnum::ReportInfo, *ReportInfo);
    }
}

int AccountInfo::CurLevel() const {
    PlayerSettingComponent* settings = Settings();
    // Level 1 is the fallback only when the settings component itself is absent.
    return settings ? settings->ReadSetting<int>(PlayerSettingEnum::LevelId) : 1;
}

int AccountInfo::ThemeId() const {
    PlayerSettingComponent* settings = Settings();
    return settings ? settings->ReadSetting<int>(PlayerSettingEnum::GameBackground) : 1;
}

void AccountInfo::SetThemeId(int value) {
    if (PlayerSettingComponent* settings = Settings()) settings->SaveSetting(PlayerSettingEnum::GameBackground, value);
}

void AccountInfo::ClientSettlement() {
    // Has to come before the level is raised, because the theme row is matched against the current
    // level. Winning level 5 applies the row whose game is 5 and then stores 6; in the other order
    // the row for 6 would be applied.
    OnUseNewTheme();
    if (PlayerSettingComponent* settings = Settings())
        settings->SaveSetting(PlayerSettingEnum::LevelId, CurLevel() + 1);
    if (PlayerDataManager* manager = ComponentRegistry::GetComponent<PlayerDataManager>())
        manager->pigBankData.OnSettleMent();
    else
        engine::core::Log::Error("AccountInfo: no player data manager; the piggy bank gets no deposit");
}

void AccountInfo::OnUseNewTheme() {
    const ConfigManager* config = Config();
    if (!config) return;
    const int level = CurLevel();
    for (const XlsxInfo::JourneyConfig& row : *config->journeyConfigDic) {
        // A matching row without a theme does not end the search, so a later row with the same
        // game can still supply one.
        if (row.game == level && row.rewardThemeId > 0) {
            SetThemeId(row.rewardThemeId);
            return;
        }
    }
}

std::vector<int> AccountInfo::GetUnLockTileIds() const {
    std::vector<int> ids;
    const ConfigManager* config = Config();
    if (!config) return ids;
    const int level = CurLevel();
    for (const XlsxInfo::JourneyConfig& row : *config->journeyConfigDic) {
        // Skips instead of stopping, so the rows need not be sorted. At level 10 a row with game
        // 10 is still locked; it counts once 11 is stored.
        if (row.game >= level) continue;
        // Kinds below 1 are dropped and repeats keep their first place: rows {3, 5} and {5, 0, 7}
        // give 3, 5, 7.
        for (const int tile : row.tile)
            if (tile >= 1 && std::find(ids.begin(), ids.end(), tile) == ids.end()) ids.push_back(tile);
    }
    return ids;
}

// Every check that can reject a report comes before the first counter changes, so a rejected one
// leaves both memory and the stored record as they were.
void AccountInfo::OnReport(int type, std::optional<int> pram) {
    if (type < 1 || type > 6) return;
    if (!ReportInfo) {
        engine::core::Log::Error("AccountInfo: report " + std::to_string(type) + " before Init; not counted");
        return;
    }
    PlayerSettingComponent* settings = Settings();
    if (!settings) return;
    const XlsxInfo::InPurchaseConfig* offer = nullptr;
    if (type == 2) {
        const ConfigManager* config = Config();
        if (!config) return;
        if (!pram) {
            engine::core::Log::Error("AccountInfo: a purchase report without its offer id; not counted");
            return;
        }
        // Set for type 2 only, which is why only that case below may dereference it.
        offer = config->inPurchaseConfigDic->Find(*pram);
        if (!offer) return;
    }

    ::ReportInfo& counters = *ReportInfo;
    EventParams params{{"level", CurLevel()}};
    std::string_view eventName;
    switch (type) {
        case 1:
            eventName = AnalysisEventNames::QimInpurClick;
            // Raised before it is sent, so the event includes this report: a counter at 4 sends
            // "5".
            params.Add("placement", std::to_string(++counters.inpur_click));
            break;
        case 2:
            eventName = AnalysisEventNames::QimInpurSuccess;
            params.Add("shop", offer->productId).Add("revenue", offer->price);
            params.Add("placement", std::to_string(++counters.inpur_success));
            break;
        case 3:
            eventName = AnalysisEventNames::QimOpenInpur;
            params.Add("placement", std::to_string(++counters.open_inpur));
            break;
        case 4:
            eventName = AnalysisEventNames::QimPhotoFur;
            params.Add("placement", std::to_string(++counters.qim_photo_fur));
            break;
        case 5:
            eventName = AnalysisEventNames::QimPhotoFurcolor;
            params.Add("placement", std::to_string(++counters.qim_photo_furcolor));
            break;
        default:
            eventName = AnalysisEventNames::QimOpeninpurCancel;
            params.Add("count", std::to_string(counters.ReportTemp(6)));
            // Unlike a purchase, a cancel without an offer id is still reported, with an empty
            // shopid.
            params.Add("shopid", pram ? std::to_string(*pram) : std::string());
            break;
    }
    AnalysisController::TraceEvent(eventName, params);
    // Stored after each accepted report, so the next Init carries on from these counts.
    settings->SaveJson(PlayerSettingEnum::ReportInfo, counters);
}

void AccountInfo::SyncGetTime() { syncTime = UserInfo::Ts(); }
