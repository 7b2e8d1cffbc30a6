/*
 * Keeps the balance in the settings and the unshown gain in memory, so only the balance is stored.
 */
#include "data/CoinInfo.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/PlayerRecords.h"
#include "data/PlayerSettingComponent.h"

namespace {

constexpr const char* record = "CoinInfo";

int ClampedSum(int balance, int change) {
    // Added in 64 bits because an int sum could overflow: 2147483640 plus 10 gives 2147483647, and
    // 5 minus 8 gives 0.
    const std::int64_t sum = std::int64_t{balance} + change;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace

int CoinInfo::CoinsNum() const {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    return settings ? settings->ReadSetting<int>(PlayerSettingEnum::Coins) : 0;
}

void CoinInfo::AddCoins(int getNum) {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    if (!settings) return;
    effectCount += getNum;
    settings->SaveSetting(PlayerSettingEnum::Coins, ClampedSum(CoinsNum(), getNum));
}

bool CoinInfo::CostCoins(int num) {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    if (!settings) return false;
    const int balance = CoinsNum();
    // Checked before anything changes; otherwise the clamp would turn an unaffordable price into a
    // balance of 0.
    if (balance < num) return false;
    effectCount = 0;
    settings->SaveSetting(PlayerSettingEnum::Coins, ClampedSum(balance, -num));
    return true;
}

void CoinInfo::UpgradeEffect(int count) { effectCount = count; }
