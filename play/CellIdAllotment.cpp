/*
 * Turns the designer ids and zeros of a stage into tile kinds in two phases: everything that can
 * fail is worked out first on local data, and only then are the ids rewritten. Counting gives the
 * group sizes in triples, the groups claim spawn entries and kinds, and what is left over fills a
 * pool for the free tiles. Kinds are taken from the front of the list through one shared counter,
 * so the groups get the earliest ones.
 */
#include "play/CellIdAllotment.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <utility>

#include "app/Extensions.h"
#include "engine/core/Random.h"
#include "play/IdAndCroup.h"
#include "play/LevelInfo.h"

bool CellIdAllotment::Allot(LevelInfo& level, std::vector<int> kinds, std::string& error) {
    // Tile counts per designer id, in the order the ids are first met.
    std::vector<std::pair<int, int>> counts;
    auto count = [&counts](int id) {
        auto found = std::find_if(counts.begin(), counts.end(), [id](const auto& entry) { return entry.first == id; });
        if (found == counts.end())
            counts.emplace_back(id, 1);
        else
            ++found->second;
    };
    for (const CellInfo& cell : level.cellInfos) count(cell.id);
    for (const MultiCellList& stack : level.multiCellInfos)
        for (int id : stack.ids) count(id);

    // This total includes the free tiles, because id 0 has its own entry in counts.
    std::size_t tiles = 0;
    for (const auto& entry : counts) tiles += static_cast<std::size_t>(entry.second);
    // An entry beyond the stage's tiles means an unchecked file; it would only grow the pool.
    for (int entry : level.spawnGroups)
        if (entry < 0 || static_cast<std::size_t>(entry) > tiles) {
            error = "spawn entry " + std::to_string(entry) + " does not fit a stage of " + std::to_string(tiles) + " tiles";
            return false;
        }
    // Sorting a copy leaves the level's own list in its order, so a failed call changes nothing in
    // the stage.
    std::vector<int> spawn = level.spawnGroups;
    std::sort(spawn.begin(), spawn.end(), std::greater<>());
    std::vector<IdAndCroup> groups;
    // Sizes are kept in triples: 9 tiles of id 2 become a group of 3. Id 0 is left out because its
    // tiles are served from the pool.
    for (const auto& [id, tiles] : counts)
        if (id != 0) groups.emplace_back(id, tiles / 3);
    Extensions::SortDescend(groups);

    std::size_t nextKind = 0;
    auto takeKind = [&](int& kind) {
        if (nextKind >= kinds.size()) {
            error = "the kind list holds " + std::to_string(kinds.size()) + " kinds for " +
                    std::to_string(level.spawnGroups.size()) + " spawn entries";
            return false;
        }
        kind = kinds[nextKind++];
        return true;
    };

    std::map<int, int> kindById;
    std::vector<int> pool;
    for (const IdAndCroup& group : groups) {
        // Because spawn is in descending order, the entries that fit form a prefix. With spawn 5,
        // 3, 2 and a group of 3, fitting ends at 2 and the draw is between 5 and 3.
        std::size_t fitting = 0;
        while (fitting < spawn.size() && spawn[fitting] >= group.Group) ++fitting;
        if (fitting == 0) {
            error = "designer group " + std::to_string(group.Id) + " of " + std::to_string(group.Group) +
                    " triples finds no spawn entry";
            return false;
        }
        const auto r = static_cast<std::size_t>(engine::core::Random::Range(0, static_cast<int>(fitting)));
        const int entry = spawn[r];
        int kind = 0;
        if (!takeKind(kind)) return false;
        kindById[group.Id] = kind;
        // An entry of 5 drawn for a group of 3 leaves 2 surplus triples, so 6 more tiles of this
        // kind go into the pool.
        if (entry > group.Group) pool.insert(pool.end(), static_cast<std::size_t>(entry - group.Group) * 3, kind);
        // Erasing in place keeps the remaining entries in descending order, which the prefix
        // search for the next group relies on.
        spawn.erase(spawn.begin() + static_cast<std::ptrdiff_t>(r));
    }
    for (int entry : spawn) {
        int kind = 0;
        if (!takeKind(kind)) return false;
        pool.insert(pool.end(), static_cast<std::size_t>(entry) * 3, kind);
    }
    Extensions::Shuffle(pool);

    // The free tiles in dealing order, found before any id is rewritten.
    std::vector<std::reference_wrapper<int>> freeIds;
    // The stored references stay valid because nothing below adds or removes tiles; the loops only
    // change ids.
    for (CellInfo& cell : level.cellInfos)
        if (cell.id == 0) freeIds.emplace_back(cell.id);
    for (MultiCellList& stack : level.multiCellInfos)
        for (int& id : stack.ids)
            if (id == 0) freeIds.emplace_back(id);
    if (pool.size() < freeIds.size()) {
        error = "the pool holds " + std::to_string(pool.size()) + " kinds for " + std::to_string(freeIds.size()) +
                " free tiles";
        return false;
    }

    // Nothing can fail from here on: each nonzero id was counted above and received a kind in the
    // group loop, so at() finds it.
    for (CellInfo& cell : level.cellInfos)
        if (cell.id != 0) cell.id = kindById.at(cell.id);
    for (MultiCellList& stack : level.multiCellInfos)
        for (int& id : stack.ids)
            if (id != 0) id = kindById.at(id);
    for (int& id : freeIds) {
        id = pool.back();
        pool.pop_back();
    }
    return true;
}
