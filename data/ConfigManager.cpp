/*
 * Loads the tables one after another into their slots, stopping at the first failure.
 */
#include "data/ConfigManager.h"

#include "engine/core/Log.h"

ConfigManager::ConfigManager() = default;
ConfigManager::~ConfigManager() = default;

std::optional<std::string> ConfigManager::LoadAllConfig() {
    std::string error;
    // The && chain stops at the first false, so error still holds that table's message. Tables
    // filled before it stay loaded, so users have to check each pointer they need.
    const bool loaded = Fill(dailyConfigDic, error) && Fill(journeyConfigDic, error) &&
                        Fill(decorationGroupConfigDic, error) && Fill(decorationPosConfigDic, error) &&
                        Fill(mainUIChestRewardsInfoDic, error) && Fill(inPurchaseConfigDic, error) &&
                        Fill(levelConfigInfoDic, error) && Fill(propInfoDic, error) && Fill(tileGroupDic, error) &&
                        Fill(dailyLotteryInfoDic, error) && Fill(dailyBoxInfoDic, error) &&
                        Fill(changeSceneTipDic, error);
    if (!loaded) {
        engine::core::Log::Error(error);
        return error;
    }
    engine::core::Log::Info("config load finish");
    return std::nullopt;
}
