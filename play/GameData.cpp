/*
 * Keeps the level, box, journey, theme and tile-weight tables in one static set that Get builds on
 * first use. Four tables go through Fill into maps by id; the weight rows become a reversed list
 * that CellWeightFor scans from the front. GetCellIds then draws tile kinds from the row found
 * there. The accessors hand out references and pointers into the set, so these go stale when
 * Reload drops it.
 */
#include "play/GameData.h"

#include <string>
#include <utility>

#include "app/Extensions.h"
#include "data/XlsxJsonStructureLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

struct GameData::Tables {
    std::map<int, XlsxInfo::LevelConfigInfo> levelConfigDic;
    std::map<int, XlsxInfo::LevelBoxInfo> levelBoxInfoDic;
    std::map<int, XlsxInfo::JourneyConfig> journeyConfigDic;
    std::map<int, XlsxInfo::ThemeConfigInfo> themeConfigInfoDic;
    // Last table row first, so the first entry at or below a level is the one that applies.
    std::vector<LevelCellWeight> levelCellWeights;
};

std::unique_ptr<GameData::Tables> GameData::tables;

namespace {

template <class T>
void Fill(std::map<int, T>& map) {
    std::string error;
    std::optional<std::vector<T>> rows = XlsxJsonStructureLoader::Load<T>(error);
    if (!rows) {
        engine::core::Log::Error("GameData: " + error);
        return;
    }
    for (std::size_t i = 0; i < rows->size(); ++i) {
        // The id is copied out first because the row itself is moved into the map, and the message
        // still needs it.
        const int id = (*rows)[i].id;
        if (!map.emplace(id, std::move((*rows)[i])).second)
            engine::core::Log::Error("GameData: " + std::string(T::TableName) + " row " + std::to_string(i + 1) +
                                     " repeats id " + std::to_string(id) + "; the first row is kept");
    }
}

}  // namespace

GameData::LevelCellWeight::LevelCellWeight(const XlsxInfo::CellWeightInfo& row) : level(row.levelId) {
    if (row.tileWeights.size() < row.tileIds.size())
        engine::core::Log::Error("GameData: CellWeightInfo id " + std::to_string(row.id) + " has " +
                                 std::to_string(row.tileWeights.size()) + " weights for " +
                                 std::to_string(row.tileIds.size()) + " kinds; the unweighted kinds are left out");
    for (std::size_t i = 0; i < row.tileIds.size() && i < row.tileWeights.size(); ++i) {
        cellWeights.emplace_back(row.tileIds[i], row.tileWeights[i]);
        totalWeight += row.tileWeights[i];
    }
}

std::vector<int> GameData::LevelCellWeight::GetCellIds(int cellCount) const {
    std::vector<DoubleInt> working = cellWeights;
    Extensions::Shuffle(working);
    int remaining = totalWeight;
    std::vector<int> result;
    for (int draw = 0; draw < cellCount; ++draw) {
        // Weights 5, 3, 2 in shuffled order give remaining 10: r = 6 passes the first entry (sum
        // 5) and takes the second (sum 8), so the next draw runs over 7. A weight of 0 leaves sum
        // where it was and cannot be the first to exceed r. With remaining at 0, r = 0 is not
        // below sum and the draw adds nothing.
        const int r = remaining > 0 ? engine::core::Random::Range(0, remaining) : 0;
        int sum = 0;
        for (auto pair = working.begin(); pair != working.end(); ++pair) {
            sum += pair->i2;
            if (r < sum) {
                result.push_back(pair->i1);
                remaining -= pair->i2;
                working.erase(pair);
                break;
            }
        }
    }
    return result;
}

const GameData::Tables& GameData::Get() {
    // The set is stored before its tables are read, so a failed load is not tried again until
    // Reload.
    if (!tables) {
        tables = std::make_unique<Tables>();
        Fill(tables->levelConfigDic);
        Fill(tables->levelBoxInfoDic);
        Fill(tables->journeyConfigDic);
        Fill(tables->themeConfigInfoDic);
        std::string error;
        std::optional<std::vector<XlsxInfo::CellWeightInfo>> rows =
            XlsxJsonStructureLoader::Load<XlsxInfo::CellWeightInfo>(error);
        if (!rows)
            engine::core::Log::Error("GameData: " + error);
        else
            for (auto row = rows->rbegin(); row != rows->rend(); ++row) tables->levelCellWeights.emplace_back(*row);
    }
    return *tables;
}

const std::map<int, XlsxInfo::LevelConfigInfo>& GameData::LevelConfigDic() { return Get().levelConfigDic; }
const std::map<int, XlsxInfo::LevelBoxInfo>& GameData::LevelBoxInfoDic() { return Get().levelBoxInfoDic; }
const std::map<int, XlsxInfo::JourneyConfig>& GameData::JourneyConfigDic() { return Get().journeyConfigDic; }
const std::map<int, XlsxInfo::ThemeConfigInfo>& GameData::ThemeConfigInfoDic() { return Get().themeConfigInfoDic; }

const GameData::LevelCellWeight* GameData::CellWeightFor(int level) {
    // The first match wins, which relies on the table listing its rows by rising level: with rows
    // for 1, 10 and 20, level 15 skips 20 and gets 10.
    for (const LevelCellWeight& weight : Get().levelCellWeights)
        if (weight.level <= level) return &weight;
    return nullptr;
}

std::vector<int> GameData::GetCellIds(int level, int cellCount) {
    const LevelCellWeight* weight = CellWeightFor(level);
    return weight ? weight->GetCellIds(cellCount) : std::vector<int>{};
}

void GameData::Reload() { tables.reset(); }
