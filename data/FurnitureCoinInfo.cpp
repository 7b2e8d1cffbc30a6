/*
 * Adds to and spends the furniture-coin balance, which is read from the settings on each call and
 * not cached here. A change is saved first and announced by OnUpgradeView second, so listeners
 * find the new balance. effectCount lives only in this object and gathers gains until
 * UpgradeEffect zeroes it.
 */
#include "data/FurnitureCoinInfo.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <limits>
#include <utility>

#include "app/FlowerChangeEventArg.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerRecords.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/EventComponent.h"

namespace {

constexpr const char* record = "FurnitureCoinInfo";

}  // namespace

int FurnitureCoinInfo::FCoinsNum() const {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    return settings ? settings->ReadSetting<int>(PlayerSettingEnum::FurnitureCoins) : 0;
}

void FurnitureCoinInfo::AddFCoins(int getNum) {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    if (!settings) return;
    // Counted only once the settings are known to exist, and by the full gain even where the
    // stored sum is clamped.
    effectCount += getNum;
    // Summed in 64 bits because int would overflow: 2147483647 + 1 is clamped back to 2147483647
    // instead of wrapping.
    const std::int64_t sum = std::int64_t{FCoinsNum()} + getNum;
    settings->SaveSetting(PlayerSettingEnum::FurnitureCoins,
                          static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max())));
    OnUpgradeView();
}

void FurnitureCoinInfo::CostFCoins(int num) {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    if (!settings) return;
    const int balance = FCoinsNum();
    // An empty balance is refused even when num is 0.
    if (balance <= 0 || balance < num) {
        PlayerDataScreens::ShowTip(PlayerRecords::Localize("家装币不足"));
        return;
    }
    // A negative num spends nothing, so a cost can never raise the balance.
    settings->SaveSetting(PlayerSettingEnum::FurnitureCoins, balance - std::max(num, 0));
    OnUpgradeView();
}

void FurnitureCoinInfo::OnUpgradeView() {
    auto* events = engine::framework::ComponentRegistry::GetComponent<engine::framework::EventComponent>();
    if (!events) {
        engine::core::Log::Error("FurnitureCoinInfo: no event component to tell of the new balance");
        return;
    }
    // Stays empty when there is no manager; the event is fired all the same.
    std::any sender;
    if (PlayerDataManager* manager = engine::framework::ComponentRegistry::GetComponent<PlayerDataManager>())
        sender = engine::core::Ref<PlayerDataManager>(manager);
    events->Fire(std::move(sender), FlowerChangeEventArg::Create());
}

void FurnitureCoinInfo::UpgradeEffect() { effectCount = 0; }
