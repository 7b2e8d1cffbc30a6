/*
 * Loads four tables afresh and adds a finding to the report for each broken expectation, without
 * stopping at the first. A table that fails to load only switches off the checks that need it,
 * while the reward icons are checked regardless. The last level id and the set of theme ids are
 * gathered first, because the box and journey checks compare against them. Findings use row
 * numbers from 1, and row 0 for those about a table as a whole.
 */
#include "data/BoxRewardRules.h"

#include <algorithm>
#include <optional>
#include <set>

#include "data/ContentReport.h"
#include "data/XlsxInfo/JourneyConfig.h"
#include "data/XlsxInfo/LevelBoxInfo.h"
#include "data/XlsxInfo/LevelConfigInfo.h"
#include "data/XlsxInfo/ThemeConfigInfo.h"
#include "data/XlsxJsonStructureLoader.h"
#include "engine/core/Resources.h"

using namespace XlsxInfo;

namespace {

// A table that does not load is reported by the table rules.
template <class T>
std::optional<std::vector<T>> Rows() {
    // The message is dropped on purpose; callers see only an empty optional.
    std::string error;
    return XlsxJsonStructureLoader::Load<T>(error);
}

bool HasPicture(const std::string& path) {
    // Paths come without an extension, and either format is enough.
    return engine::core::Resources::ResolveFile(path, {".svg", ".png"}).has_value();
}

void Picture(ContentReport& report, std::string_view table, int row, std::string_view column, const std::string& path) {
    if (!HasPicture(path)) report.Add(table, row, column, "no picture named '" + path + "'");
}

}  // namespace

const std::vector<std::string>& BoxRewardRules::RewardIconNames() {
    static const std::vector<std::string> names{"UnLimitSecond", "CoinCount",  "FlowerCount", "UndoCount",
                                                "RefreshCount",  "PlaceCount", "RemindCount"};
    return names;
}

void BoxRewardRules::Check(ContentReport& report) const {
    const auto levels = Rows<LevelConfigInfo>();
    const auto boxes = Rows<LevelBoxInfo>();
    const auto journey = Rows<JourneyConfig>();
    const auto themes = Rows<ThemeConfigInfo>();

    for (const std::string& name : RewardIconNames()) Picture(report, "art", 0, "level box reward", std::string(RewardAtlas) + "/" + name);

    // Stays 0 when the level table is missing or empty, which turns off both "past the last level"
    // checks.
    int lastLevel = 0;
    if (levels)
        for (const LevelConfigInfo& row : *levels) lastLevel = std::max(lastLevel, row.id);

    if (boxes) {
        // The comparison is strict: with 200 as the last level, a box at 200 is not enough, but
        // one at 201 is.
        if (lastLevel > 0 && std::none_of(boxes->begin(), boxes->end(), [&](const LevelBoxInfo& r) { return r.level > lastLevel; }))
            report.Add(LevelBoxInfo::TableName, 0, "level", "no box lies past the last level " + std::to_string(lastLevel));
        for (std::size_t i = 0; i < boxes->size(); ++i) {
            const LevelBoxInfo& row = (*boxes)[i];
            const int r = static_cast<int>(i + 1);
            // Compares neighbours only, and equal levels fail too. For 10, 30, 20, 25 just the
            // third row is reported, as 25 is above 20.
            if (i > 0 && row.level <= (*boxes)[i - 1].level)
                report.Add(LevelBoxInfo::TableName, r, "level", "should be above the previous box's level");
        }
    }

    std::set<int> themeIds;
    if (themes)
        for (const ThemeConfigInfo& row : *themes) themeIds.insert(row.id);

    if (journey) {
        if (lastLevel > 0 && std::none_of(journey->begin(), journey->end(), [&](const JourneyConfig& r) { return r.game > lastLevel; }))
            report.Add(JourneyConfig::TableName, 0, "game", "no row lies past the last level " + std::to_string(lastLevel));
        for (std::size_t i = 0; i < journey->size(); ++i) {
            const JourneyConfig& row = (*journey)[i];
            const int r = static_cast<int>(i + 1);
            if (i > 0 && row.game <= (*journey)[i - 1].game)
                report.Add(JourneyConfig::TableName, r, "game", "should be above the previous row's game");
            // Theme 0 means no reward. Testing that the theme table loaded keeps a failed load
            // from flagging every themed row, whereas a loaded but empty table does flag them.
            if (row.rewardThemeId != 0 && themes && !themeIds.contains(row.rewardThemeId))
                report.Add(JourneyConfig::TableName, r, "rewardThemeId",
                           "theme " + std::to_string(row.rewardThemeId) + " has no row in ThemeConfigInfo");
            // Tile 7 needs the picture "Atlas/Square/方块图标7". A kind listed in several rows is
            // checked, and reported, for each.
            for (const int tile : row.tile)
                Picture(report, JourneyConfig::TableName, r, "tile", "Atlas/Square/方块图标" + std::to_string(tile));
        }
    }
}
