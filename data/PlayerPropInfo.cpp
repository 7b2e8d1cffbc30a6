/*
 * Keeps the counts in an optional that stays empty until they are loaded; until then reads give 0
 * and changes are refused. Uses and free gifts both go through OnPropNumChange, which updates the
 * count, stores it and keeps the list of gains.
 */
#include "data/PlayerPropInfo.h"

#include <algorithm>
#include <string>

#include "data/PlayerRecords.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/Log.h"
#include "engine/framework/FrameworkLog.h"

namespace {

constexpr const char* record = "PlayerPropInfo";

}  // namespace

void PlayerPropInfo::InitPropInfo() {
    engine::framework::FrameworkLog::Info("read PlayerSettingEnum.PropInfos");
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    // The counts stay empty here rather than taking defaults, so no later save can replace stored
    // counts that were not read.
    if (!settings) return;
    datas = settings->ReadJson<PropDatas>(PlayerSettingEnum::PropInfos);
    if (datas) return;
    datas.emplace();
    datas->InitDefaultData();
    Save();
}

int PlayerPropInfo::GetPropNum(int id) const {
    if (!datas) {
        engine::core::Log::Error("PlayerPropInfo: prop " + std::to_string(id) + " read before the counts are loaded");
        return 0;
    }
    return datas->GetNum(id);
}

void PlayerPropInfo::OnUseProp(int id) {
    // Before loading the count reads as 0, so a use changes nothing.
    if (GetPropNum(id) > 0) OnPropNumChange(id, -1);
}

void PlayerPropInfo::OnPropNumChange(int id, int num) {
    if (!datas) {
        engine::core::Log::Error("PlayerPropInfo: prop " + std::to_string(id) +
                                 " changed before the counts are loaded; not kept");
        return;
    }
    datas->OnNumChange(id, num);
    Save();
    // Gains of one id are summed: 2 and then 3 leave one entry of 5. A change of 0 is stored but
    // leaves the gains alone.
    if (num > 0) {
        const auto found =
            std::find_if(effectDatas.begin(), effectDatas.end(), [id](const PropData& entry) { return entry.id == id; });
        if (found != effectDatas.end())
            found->count += num;
        else
            effectDatas.push_back({id, num});
    } else if (num < 0) {
        UpgradeEffect();
    }
}

void PlayerPropInfo::GetFreeProp(int id, int count) { OnPropNumChange(id, count); }

bool PlayerPropInfo::PropCanUse(int) const { return true; }

void PlayerPropInfo::UpgradeEffect() { effectDatas.clear(); }

void PlayerPropInfo::Save() {
    if (!datas) return;
    if (PlayerSettingComponent* settings = PlayerRecords::Settings(record))
        settings->SaveJson(PlayerSettingEnum::PropInfos, *datas);
}
