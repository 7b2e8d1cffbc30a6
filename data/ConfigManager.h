#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/ConfigTable.h"
#include "data/XlsxInfo/ChangeSceneTip.h"
#include "data/XlsxInfo/DailyBoxInfo.h"
#include "data/XlsxInfo/DailyConfig.h"
#include "data/XlsxInfo/DailyLotteryInfo.h"
#include "data/XlsxInfo/DecorationGroupConfig.h"
#include "data/XlsxInfo/DecorationPosConfig.h"
#include "data/XlsxInfo/InPurchaseConfig.h"
#include "data/XlsxInfo/JourneyConfig.h"
#include "data/XlsxInfo/LevelConfigInfo.h"
#include "data/XlsxInfo/MainUIChestRewardsInfo.h"
#include "data/XlsxInfo/PropInfo.h"
#include "data/XlsxInfo/TileGroupConfig.h"
#include "data/XlsxJsonStructureLoader.h"
#include "engine/framework/FrameworkComponent.h"

// The twelve tables the game keys by id, loaded once by the loading procedure and read-only after.
// Each is null until LoadAllConfig has filled it.
class ConfigManager : public engine::framework::FrameworkComponent {
public:
    ConfigManager();
    ~ConfigManager() override;

    std::unique_ptr<ConfigTable<XlsxInfo::JourneyConfig>> journeyConfigDic;
    std::unique_ptr<ConfigTable<XlsxInfo::DailyConfig>> dailyConfigDic;
    std::unique_ptr<ConfigTable<XlsxInfo::DecorationGroupConfig>> decorationGroupConfigDic;
    std::unique_ptr<ConfigTable<XlsxInfo::DecorationPosConfig>> decorationPosConfigDic;
    std::unique_ptr<ConfigTable<XlsxInfo::InPurchaseConfig>> inPurchaseConfigDic;
    std::unique_ptr<ConfigTable<XlsxInfo::MainUIChestRewardsInfo>> mainUIChestRewardsInfoDic;
    std::unique_ptr<ConfigTable<XlsxInfo::LevelConfigInfo>> levelConfigInfoDic;
    std::unique_ptr<ConfigTable<XlsxInfo::PropInfo>> propInfoDic;
    std::unique_ptr<ConfigTable<XlsxInfo::TileGroupConfig>> tileGroupDic;
    std::unique_ptr<ConfigTable<XlsxInfo::DailyBoxInfo>> dailyBoxInfoDic;
    std::unique_ptr<ConfigTable<XlsxInfo::DailyLotteryInfo>> dailyLotteryInfoDic;
    std::unique_ptr<ConfigTable<XlsxInfo::ChangeSceneTip>> changeSceneTipDic;

    // T's rows by id in file order; null, with error set, when the table fails or repeats an id.
    template <class T>
    static std::unique_ptr<ConfigTable<T>> LoadConfig(std::string& error) {
        std::optional<std::vector<T>> rows = XlsxJsonStructureLoader::Load<T>(error);
        if (!rows) return nullptr;
        std::optional<ConfigTable<T>> table = ConfigTable<T>::FromRows(std::move(*rows), error);
        if (!table) return nullptr;
        return std::make_unique<ConfigTable<T>>(std::move(*table));
    }

    // Fills the tables in the game's order and logs "config load finish". The first table that
    // fails is logged and its error answered; it and the later tables stay null.
    std::optional<std::string> LoadAllConfig();

private:
    template <class T>
    bool Fill(std::unique_ptr<ConfigTable<T>>& slot, std::string& error) {
        slot = LoadConfig<T>(error);
        return slot != nullptr;
    }
};
