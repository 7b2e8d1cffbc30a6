/*
 * Searches for a full order of picks that empties a dealt board, using recursive backtracking
 * under a limit on visited states. The constructor turns tile positions into cover lists and
 * counts, which Take and Return then keep in step with the picks. Step calls itself once per
 * candidate pick, and on success the order vector still holds the whole path, which Run turns into
 * the result.
 */
#include "play/LevelSolver.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_set>

#include "play/LevelInfo.h"

namespace {

class Search {
public:
    // The parameter cells is moved from and hides the member of the same name, so the body must
    // read this->cells.
    Search(std::vector<CellInfo> cells, std::int64_t budget) : cells(std::move(cells)), budget(budget) {
        const std::size_t n = this->cells.size();
        covers.resize(n);
        coveredBy.assign(n, 0);
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b) {
                const CellInfo& upper = this->cells[a];
                const CellInfo& lower = this->cells[b];
                if (upper.blockId > lower.blockId && std::abs(upper.key.x - lower.key.x) <= 1 &&
                    std::abs(upper.key.y - lower.key.y) <= 1) {
                    covers[a].push_back(b);
                    ++coveredBy[b];
                }
            }
        std::map<int, std::size_t> kindIndex;
        // emplace keeps the first index of a repeated id: ids 5, 9, 5 give kinds 0, 1, 0.
        for (const CellInfo& cell : this->cells) kindIndex.emplace(cell.id, kindIndex.size());
        for (const CellInfo& cell : this->cells) kinds.push_back(kindIndex[cell.id]);
        tray.assign(kindIndex.size(), 0);
        taken.assign((n + 7) / 8, '\0');
    }

    LevelSolver::Result Run() {
        LevelSolver::Result result;
        result.won = Step(0, 0);
        result.nodes = nodes;
        result.budgetSpent = !result.won && nodes >= budget;
        for (std::size_t index : order) result.picks.push_back(cells[index]);
        return result;
    }

private:
    bool Step(std::size_t picked, int traySize) {
        // Tested before the budget, so a board finished on the last allowed node still counts as
        // won.
        if (picked == cells.size()) return traySize == 0;
        // A state seen before has already failed, since a win unwinds at once without trying
        // further moves.
        if (nodes >= budget || !seen.insert(taken).second) return false;
        ++nodes;

        std::vector<std::pair<int, std::size_t>> moves;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (Taken(i) || coveredBy[i] != 0) continue;
            int freed = 0;
            // A count of 1 means tile i is the last cover, so this pick would free the tile below.
            for (std::size_t below : covers[i])
                if (coveredBy[below] == 1) ++freed;
            // Completing a triple outranks a match in the tray, which outranks what a pick frees.
            const int rank = tray[kinds[i]] * 1000 + freed;
            moves.emplace_back(-rank, i);
        }
        std::stable_sort(moves.begin(), moves.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& move : moves) {
            const std::size_t i = move.second;
            const std::size_t kind = kinds[i];
            const bool triple = tray[kind] == 2;
            // The picked tile never rests in the tray when it completes a triple: 6 tiles become
            // 4. Without a triple 6 would become 7, which reaches TrayCapacity and is skipped.
            const int nextTray = triple ? traySize - 2 : traySize + 1;
            if (nextTray >= LevelSolver::TrayCapacity) continue;
            Take(i, kind, triple);
            order.push_back(i);
            if (Step(picked + 1, nextTray)) return true;
            order.pop_back();
            Return(i, kind, triple);
            if (nodes >= budget) return false;
        }
        return false;
    }

    bool Taken(std::size_t i) const { return (taken[i / 8] >> (i % 8)) & 1; }
    void Take(std::size_t i, std::size_t kind, bool triple) {
        taken[i / 8] = static_cast<char>(taken[i / 8] | (1 << (i % 8)));
        for (std::size_t below : covers[i]) --coveredBy[below];
        tray[kind] = triple ? 0 : tray[kind] + 1;
    }
    // Must undo Take exactly, with the same triple flag, because a completed triple left 0 in the
    // tray and only the flag tells that 2 were there.
    void Return(std::size_t i, std::size_t kind, bool triple) {
        taken[i / 8] = static_cast<char>(taken[i / 8] & ~(1 << (i % 8)));
        for (std::size_t below : covers[i]) ++coveredBy[below];
        tray[kind] = triple ? 2 : tray[kind] - 1;
    }

    std::vector<CellInfo> cells;
    std::int64_t budget;
    std::vector<std::vector<std::size_t>> covers;
    std::vector<int> coveredBy;
    std::vector<std::size_t> kinds;
    std::vector<int> tray;
    // One bit a tile: the tiles taken also fix the tray, so they are the whole state.
    std::string taken;
    std::unordered_set<std::string> seen;
    std::vector<std::size_t> order;
    std::int64_t nodes = 0;
};

}  // namespace

LevelSolver::Result LevelSolver::Solve(const LevelInfo& dealt, std::int64_t nodeBudget) {
    return Search(dealt.AllCells(), nodeBudget).Run();
}
