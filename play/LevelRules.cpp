/*
 * Checks stages by playing them: each readable stage is dealt and solved over 100 fixed seeds, and
 * what fails goes to the ContentReport. Check follows the shipped tables or, when a folder was
 * given, the text files in it. The table path first tests the rows, the gold and the supply of
 * kinds, and skips stages that can't be loaded or dealt enough kinds. Both paths end in
 * CheckStage, where level 0 means a daily stage. Both reload GameData first, because Play takes
 * its kinds from there, and Play reseeds the global random generator as it goes.
 */
#include "play/LevelRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Extensions.h"
#include "data/ContentReport.h"
#include "data/XlsxJsonStructureLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "play/CellIdAllotment.h"
#include "play/GameData.h"
#include "play/LevelFile.h"
#include "play/LevelSolver.h"
#include "play/LevelValidator.h"

namespace {

// The comparison with this is strict: 90001 is the first number treated as daily.
constexpr int FirstDailyFile = 90000;

// The tally of one stage's deals: how many were won, the solver nodes summed over them, and a
// reason when a deal could not be made. With a reason set, the other two cover only the deals
// before it.
struct Outcome {
    int won = 0;
    std::int64_t nodes = 0;
    std::string failure;
};

// The kinds a daily stage deals: the kinds open at level 1, shuffled, cut to one per spawn entry.
std::vector<int> DailyKinds(std::vector<int> unlocked, std::size_t entries) {
    Extensions::Shuffle(unlocked);
    // Zero entries must return here, as entries - 1 below would wrap around.
    if (entries == 0 || unlocked.size() <= entries) return unlocked;
    // Keeps the first entries - 1 kinds and the last one: of 5 shuffled kinds with 3 entries,
    // places 0, 1 and 4 remain.
    unlocked.erase(unlocked.begin() + static_cast<std::ptrdiff_t>(entries - 1),
                   unlocked.end() - 1);
    return unlocked;
}

// Gathers the tiles of the journey rows whose game is 0. The set drops duplicates and gives a
// sorted list, so every shuffle starts from the same order.
std::vector<int> LevelOneKinds() {
    std::set<int> kinds;
    for (const auto& [id, row] : GameData::JourneyConfigDic())
        if (row.game == 0) kinds.insert(row.tile.begin(), row.tile.end());
    return {kinds.begin(), kinds.end()};
}

// Deals and plays the stage over fixed seeds; level 0 deals daily kinds.
Outcome Play(const LevelInfo& stage, int fileNumber, int level) {
    Outcome outcome;
    const std::vector<int> unlocked = level == 0 ? LevelOneKinds() : std::vector<int>{};
    for (int seed = 0; seed < LevelRules::Deals; ++seed) {
        // Seeded before the kinds are picked and dealt, so whatever either draws from Random
        // repeats on each run. File 1203 with seed 5 gives 1203005; as there are fewer than 1000
        // deals, no two files share a seed.
        engine::core::Random::Seed(static_cast<std::uint64_t>(fileNumber) * 1000 + static_cast<std::uint64_t>(seed));
        const std::vector<int> kinds = level == 0 ? DailyKinds(unlocked, stage.spawnGroups.size())
                                                  : GameData::GetCellIds(level, static_cast<int>(stage.spawnGroups.size()));
        // Each deal works on a fresh copy, because dealing rewrites the stage's records.
        LevelInfo dealt = stage;
        std::string error;
        if (!CellIdAllotment::Allot(dealt, kinds, error)) {
            // One failed deal ends the run: CheckStage then reports the reason and gives no win
            // rate.
            outcome.failure = "does not deal: " + error;
            return outcome;
        }
        const LevelSolver::Result result = LevelSolver::Solve(dealt);
        outcome.nodes += result.nodes;
        if (result.won) ++outcome.won;
    }
    return outcome;
}

std::string Summary(int fileNumber, const LevelInfo& stage, const Outcome& outcome) {
    std::ostringstream line;
    line << LevelFile::ResourceName(fileNumber) << ": " << stage.AllCells().size() << " tiles, "
         << stage.blockInfos.size() << " layers, " << stage.spawnGroups.size() << " spawn entries, "
         << outcome.nodes << " solver nodes, " << outcome.won << "/" << LevelRules::Deals << " deals won";
    return line.str();
}

// Layout and solver rules of one readable stage; the failures go to the report under where.
void CheckStage(ContentReport& report, const std::string& table, int row, const std::string& column,
                int fileNumber, const LevelInfo& stage, int level) {
    const std::string name = LevelFile::ResourceName(fileNumber);
    // A broken layout doesn't end the check, so one stage can be reported both for its layout and
    // for its wins.
    if (std::optional<std::string> broken = LevelValidator::CheckLayout(stage))
        report.Add(table, row, column, name + ": " + *broken);
    const Outcome outcome = Play(stage, fileNumber, level);
    if (!outcome.failure.empty()) {
        report.Add(table, row, column, name + " " + outcome.failure);
        return;
    }
    engine::core::Log::Info(Summary(fileNumber, stage, outcome));
    // Level 12 and daily stages must win all 100 deals, level 13 only 90.
    const int needed = level == 0 || level <= LevelRules::EasyLevels ? LevelRules::Deals : LevelRules::HardWins;
    if (outcome.won < needed)
        report.Add(table, row, column,
                   name + ": the solver wins " + std::to_string(outcome.won) + " of " +
                       std::to_string(LevelRules::Deals) + " deals, needs " + std::to_string(needed));
}

}  // namespace

LevelRules::LevelRules(std::optional<std::filesystem::path> stageFolder) : stageFolder(std::move(stageFolder)) {}

void LevelRules::Check(ContentReport& report) const {
    if (stageFolder)
        CheckFolder(report);
    else
        CheckShipped(report);
}

void LevelRules::CheckShipped(ContentReport& report) const {
    GameData::Reload();
    std::string error;
    const auto levels = XlsxJsonStructureLoader::Load<XlsxInfo::LevelConfigInfo>(error);
    if (!levels) {
        report.Add("LevelConfigInfo", 0, "", error);
        return;
    }
    for (std::size_t r = 0; r < levels->size(); ++r) {
        const XlsxInfo::LevelConfigInfo& row = (*levels)[r];
        // Rows are reported counting from 1; 0 stands for the table as a whole.
        const int rowNumber = static_cast<int>(r + 1);
        if (row.levels.empty() || row.levels.size() > 3) {
            report.Add("LevelConfigInfo", rowNumber, "levels", std::to_string(row.levels.size()) + " stages, not 1 to 3");
            // The row's gold and stages are not looked at further when its number of stages is
            // wrong.
            continue;
        }
        if (row.levels.size() < 2 && (row.realGoldCount != 0 || row.fakeGoldCount != 0))
            report.Add("LevelConfigInfo", rowNumber, "realGoldCount", "gold on a level of one stage");
        if (row.realGoldCount < 0 || row.realGoldCount > 3 || row.fakeGoldCount < 0)
            report.Add("LevelConfigInfo", rowNumber, "realGoldCount", "gold counts outside 0..3 real, 0 or more fake");
        // A level without a weight row offers 0 kinds, so each of its stages that has spawn
        // entries is reported below. Kinds with a weight of 0 or less don't count as offered.
        const GameData::LevelCellWeight* weight = GameData::CellWeightFor(row.id);
        const auto offered = weight ? std::count_if(weight->cellWeights.begin(), weight->cellWeights.end(),
                                                    [](const DoubleInt& pair) { return pair.i2 > 0; })
                                    : 0;
        for (std::size_t s = 0; s < row.levels.size(); ++s) {
            const int file = row.levels[s];
            if (file < 1) {
                report.Add("LevelConfigInfo", rowNumber, "levels", "stage file " + std::to_string(file) + " below 1");
                continue;
            }
            std::optional<LevelInfo> stage = LevelFile::Load(file, error);
            if (!stage) {
                report.Add("LevelConfigInfo", rowNumber, "levels", error);
                continue;
            }
            // Gold is measured against the second stage only, index 1, and counts real and fake
            // together: 3 real and 10 fake need at least 13 tiles there.
            if (s == 1 && row.realGoldCount + row.fakeGoldCount > static_cast<int>(stage->AllCells().size()))
                report.Add("LevelConfigInfo", rowNumber, "fakeGoldCount", "more gold than tiles on stage 2");
            // Each spawn entry needs a kind of its own. A stage short of kinds is reported here
            // and not played.
            if (static_cast<std::size_t>(offered) < stage->spawnGroups.size()) {
                report.Add("CellWeightInfo", rowNumber, "tileWeights",
                           LevelFile::ResourceName(file) + " has " + std::to_string(stage->spawnGroups.size()) +
                               " spawn entries, level " + std::to_string(row.id) + " offers " +
                               std::to_string(offered) + " kinds");
                continue;
            }
            CheckStage(report, "LevelConfigInfo", rowNumber, "levels", file, *stage, row.id);
        }
    }

    const auto days = XlsxJsonStructureLoader::Load<XlsxInfo::DailyConfig>(error);
    if (!days) {
        report.Add("DailyConfig", 0, "", error);
        return;
    }
    // Every daily stage draws from the same kinds, so their number is worked out once.
    const std::size_t unlocked = LevelOneKinds().size();
    std::set<int> seen;
    for (std::size_t r = 0; r < days->size(); ++r) {
        const int file = (*days)[r].game;
        // Several days may share a stage file; it is checked once and reported under the first row
        // that names it.
        if (!seen.insert(file).second) continue;
        const int rowNumber = static_cast<int>(r + 1);
        std::optional<LevelInfo> stage = LevelFile::Load(file, error);
        if (!stage) {
            report.Add("DailyConfig", rowNumber, "game", error);
            continue;
        }
        if (stage->spawnGroups.size() > unlocked) {
            report.Add("DailyConfig", rowNumber, "game",
                       LevelFile::ResourceName(file) + " has " + std::to_string(stage->spawnGroups.size()) +
                           " spawn entries, level 1 unlocks " + std::to_string(unlocked) + " kinds");
            continue;
        }
        // Level 0 makes Play use the daily kinds and asks for a win in every deal.
        CheckStage(report, "DailyConfig", rowNumber, "game", file, *stage, 0);
    }
}

void LevelRules::CheckFolder(ContentReport& report) const {
    GameData::Reload();
    std::vector<std::filesystem::path> files;
    std::error_code failure;
    // When the folder can't be opened the iterator is empty and the loop does nothing, so the
    // error is tested after it.
    for (const auto& entry : std::filesystem::directory_iterator(*stageFolder, failure))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    if (failure) {
        report.Add(stageFolder->string(), 0, "", "cannot be listed: " + failure.message());
        return;
    }
    // Directory order is unspecified; sorting keeps the report in the same order on each run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& path : files) {
        const std::string stem = path.stem().string();
        // Leading zeros are dropped: "01203" gives 1203, so level 12, while "90001" gives level 0.
        // A name that doesn't start with a number gives 0 and is also played as a daily stage.
        const int file = std::atoi(stem.c_str());
        std::ifstream in(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        std::optional<LevelInfo> stage = LevelFile::Parse(text, path.filename().string(), error);
        if (!stage) {
            report.Add(path.filename().string(), 0, "", error);
            continue;
        }
        // Journey files are numbered 100 x level + stage; the daily ones from 90001.
        CheckStage(report, path.filename().string(), 0, "", file, *stage, file > FirstDailyFile ? 0 : file / 100);
    }
}
