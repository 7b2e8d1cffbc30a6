/*
 * Keeps the bank's content in one integer setting, which the methods here read afresh, so the
 * object holds no copy of it. A deposit caps the content, and a payout empties it before crediting
 * the coins.
 */
#include "data/PigBankInfo.h"

#include <algorithm>

#include "data/GameConfig.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerRecords.h"
#include "data/PlayerSettingComponent.h"

namespace {

constexpr const char* record = "PigBankInfo";

}  // namespace

int PigBankInfo::GetContainsCoinsNum() const {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    return settings ? settings->ReadSetting<int>(PlayerSettingEnum::PigBankCoinNum) : 0;
}

bool PigBankInfo::OnSettleMent() {
    if (PlayerSettingComponent* settings = PlayerRecords::Settings(record)) {
        // The old content is capped before the addition as well as after it. With a cap of 480 and
        // a step of 10, 475 becomes 485 and is stored as 480.
        const int content = std::min(GetContainsCoinsNum(), GameConfig::PigBankVal2);
        settings->SaveSetting(PlayerSettingEnum::PigBankCoinNum,
                              std::min(content + GameConfig::PigBankAddVal, GameConfig::PigBankVal2));
    }
    return false;
}

void PigBankInfo::OnOpenPigBank() {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    PlayerDataManager* manager = PlayerRecords::Manager(record);
    // Both are needed before anything changes: emptying the setting without a manager to credit
    // would lose the coins.
    if (!settings || !manager) return;
    // Must be read before the zero is stored, or 0 would be credited.
    const int content = GetContainsCoinsNum();
    settings->SaveSetting(PlayerSettingEnum::PigBankCoinNum, 0);
    manager->coinInfo.AddCoins(content);
}
