#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/XlsxInfo/CellWeightInfo.h"
#include "data/XlsxInfo/DailyConfig.h"
#include "data/XlsxInfo/JourneyConfig.h"
#include "data/XlsxInfo/LevelBoxInfo.h"
#include "data/XlsxInfo/LevelConfigInfo.h"
#include "data/XlsxInfo/ThemeConfigInfo.h"
#include "play/DoubleInt.h"

// What the play needs from the tables, loaded on first use, and the daily run in progress (never
// stored: a restart begins with a normal level). A table that fails to load is logged and left
// empty, a repeated id is logged and its first row kept, so the game runs on with what it has.
class GameData {
public:
    // The tile-kind weights of one range of levels, from its first level on.
    class LevelCellWeight {
    public:
        // A row with fewer weights than kinds is logged and its unweighted kinds left out.
        explicit LevelCellWeight(const XlsxInfo::CellWeightInfo& row);

        // Up to cellCount distinct kinds, drawn by weight without repetition; weight 0 never drawn.
        std::vector<int> GetCellIds(int cellCount) const;

        int level = 0;
        int totalWeight = 0;
        std::vector<DoubleInt> cellWeights;
    };

    static const std::map<int, XlsxInfo::LevelConfigInfo>& LevelConfigDic();
    static const std::map<int, XlsxInfo::LevelBoxInfo>& LevelBoxInfoDic();
    static const std::map<int, XlsxInfo::JourneyConfig>& JourneyConfigDic();
    static const std::map<int, XlsxInfo::ThemeConfigInfo>& ThemeConfigInfoDic();

    // Kinds for a level, from the row of the highest first level not above it; none when the level
    // is below every row.
    static std::vector<int> GetCellIds(int level, int cellCount);
    // The weight row GetCellIds draws from; null when the level is below every row.
    static const LevelCellWeight* CellWeightFor(int level);

    static inline bool IsDaily = false;
    static inline std::optional<XlsxInfo::DailyConfig> dailyConfig;
    static inline int dailySecond = 0;

    // Forgets the loaded tables, so the next use reads them from the resource root again.
    static void Reload();

private:
    struct Tables;
    static const Tables& Get();
    static std::unique_ptr<Tables> tables;
};
