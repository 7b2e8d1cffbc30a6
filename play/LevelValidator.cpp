/*
 * Tests a level description against two sets of rules and returns a message for the first one
 * broken, or nullopt. Check walks the layers, then the plain and stacked tiles, gathering occupied
 * places and counts per id, and ends by comparing those counts with the spawn groups. CheckLayout
 * looks at geometry alone: overlaps, support from below and board size. It does not repeat the key
 * range test of Check, which is what bounds the key differences taken in Near.
 */
#include "play/LevelValidator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "play/LevelInfo.h"

namespace {

std::string KeyText(const Vector2Int& key) {
    return "(" + std::to_string(key.x) + ", " + std::to_string(key.y) + ")";
}

bool KeyInRange(const Vector2Int& key) {
    return key.x >= -LevelValidator::MaxKey && key.x <= LevelValidator::MaxKey && key.y >= -LevelValidator::MaxKey &&
           key.y <= LevelValidator::MaxKey;
}

// True for the same key and its eight neighbours: (2, 2) is near (3, 3) but not (4, 2).
bool Near(const Vector2Int& a, const Vector2Int& b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

}  // namespace

std::optional<std::string> LevelValidator::Check(const LevelInfo& level) {
    const auto layers = static_cast<std::int64_t>(level.blockInfos.size());
    if (layers == 0) return "no layers: blockInfos is empty";
    // Each id must equal its position, so the later range test on blockId is enough to prove that
    // the layer exists.
    for (std::size_t i = 0; i < level.blockInfos.size(); ++i)
        if (level.blockInfos[i].id != static_cast<int>(i))
            return "blockInfos[" + std::to_string(i) + "] has id " + std::to_string(level.blockInfos[i].id) +
                   ", layer ids must run 0.." + std::to_string(layers - 1);

    // Shared by plain and stacked tiles, so a stack cannot pass through a plain tile. A stack at
    // (0, 0) with two ids occupies that key in layers 0 and 1.
    std::set<std::pair<int, Vector2Int>> taken;
    std::map<int, std::int64_t> countById;
    std::int64_t tiles = 0;
    for (std::size_t i = 0; i < level.cellInfos.size(); ++i) {
        const CellInfo& cell = level.cellInfos[i];
        const std::string where = "cellInfos[" + std::to_string(i) + "]";
        if (cell.blockId < 0 || cell.blockId >= layers)
            return where + " blockId " + std::to_string(cell.blockId) + " names no layer of " + std::to_string(layers);
        if (cell.id < 0) return where + " id " + std::to_string(cell.id) + " is below 0";
        if (!KeyInRange(cell.key)) return where + " key " + KeyText(cell.key) + " lies off every board";
        // insert reports false when the layer and key pair is already present, which catches
        // duplicates without a separate lookup.
        if (!taken.insert({cell.blockId, cell.key}).second)
            return where + " shares key " + KeyText(cell.key) + " of layer " + std::to_string(cell.blockId);
        ++countById[cell.id];
        ++tiles;
    }
    for (std::size_t s = 0; s < level.multiCellInfos.size(); ++s) {
        const MultiCellList& stack = level.multiCellInfos[s];
        const std::string where = "multiCellInfos[" + std::to_string(s) + "]";
        // Tile i of a stack goes to layer i, so a stack may be as tall as the number of layers but
        // no taller. An empty stack passes and adds no tiles.
        if (static_cast<std::int64_t>(stack.ids.size()) > layers)
            return where + " stacks " + std::to_string(stack.ids.size()) + " tiles on " + std::to_string(layers) +
                   " layers";
        if (!KeyInRange(stack.key)) return where + " key " + KeyText(stack.key) + " lies off every board";
        for (std::size_t i = 0; i < stack.ids.size(); ++i) {
            if (stack.ids[i] < 0) return where + " id " + std::to_string(stack.ids[i]) + " is below 0";
            if (!taken.insert({static_cast<int>(i), stack.key}).second)
                return where + " shares key " + KeyText(stack.key) + " of layer " + std::to_string(i);
            ++countById[stack.ids[i]];
            ++tiles;
        }
    }
    if (tiles == 0) return "no tiles";

    // Summed in 64 bits, so large spawn entries cannot overflow the total.
    std::int64_t triples = 0;
    if (level.spawnGroups.empty()) return "spawnGroups is empty";
    for (std::size_t i = 0; i < level.spawnGroups.size(); ++i) {
        if (level.spawnGroups[i] < 1)
            return "spawnGroups[" + std::to_string(i) + "] is " + std::to_string(level.spawnGroups[i]) + ", below 1";
        triples += level.spawnGroups[i];
    }
    // Spawn entries count triples, not tiles: entries 2, 1 and 1 call for exactly 12 tiles.
    if (tiles != 3 * triples)
        return std::to_string(tiles) + " tiles for spawnGroups of " + std::to_string(triples) + " triples (" +
               std::to_string(3 * triples) + " tiles)";

    std::vector<std::int64_t> groups;
    for (const auto& [id, count] : countById) {
        if (count % 3 != 0)
            return "id " + std::to_string(id) + " has " + std::to_string(count) + " tiles, not a multiple of 3";
        // Tiles of id 0 must also come in threes and count toward the total, but they form no
        // designer group. Counts of 6 for id 0, 9 for id 5 and 3 for id 8 give groups 3 and 1.
        if (id != 0) groups.push_back(count / 3);
    }
    // This must come before the ranked comparison, which indexes spawn by group position.
    if (groups.size() > level.spawnGroups.size())
        return std::to_string(groups.size()) + " designer groups for " + std::to_string(level.spawnGroups.size()) +
               " spawn entries";
    std::vector<std::int64_t> spawn(level.spawnGroups.begin(), level.spawnGroups.end());
    // With both lists in descending order, comparing equal ranks decides whether every group can
    // have its own entry. Groups 3, 1 fit spawn 3, 2, 1, while groups 2, 2 fail against 3, 1
    // although both sum to 4.
    std::sort(groups.begin(), groups.end(), std::greater<>());
    std::sort(spawn.begin(), spawn.end(), std::greater<>());
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i] > spawn[i])
            return "designer group of " + std::to_string(groups[i]) + " triples exceeds the spawn entry " +
                   std::to_string(spawn[i]) + " of its rank";
    return std::nullopt;
}

std::optional<std::string> LevelValidator::CheckLayout(const LevelInfo& level) {
    if (level.blockInfos.size() > 20) return std::to_string(level.blockInfos.size()) + " layers, more than 20";
    std::map<int, std::vector<Vector2Int>> plainByLayer;
    std::map<int, std::vector<Vector2Int>> stackedByLayer;
    for (const CellInfo& cell : level.cellInfos) plainByLayer[cell.blockId].push_back(cell.key);
    // Stacks start at layer 0, so two stacks standing too close already collide there.
    for (const MultiCellList& stack : level.multiCellInfos)
        for (std::size_t i = 0; i < stack.ids.size(); ++i) stackedByLayer[static_cast<int>(i)].push_back(stack.key);
    // Plain and stacked tiles are compared only within their own kind; a plain tile near a stacked
    // one is not reported here.
    for (const auto* byLayer : {&plainByLayer, &stackedByLayer}) {
        const char* kind = byLayer == &plainByLayer ? "plain" : "stacked";
        for (const auto& [layer, keys] : *byLayer)
            for (std::size_t a = 0; a < keys.size(); ++a)
                for (std::size_t b = a + 1; b < keys.size(); ++b)
                    if (Near(keys[a], keys[b]))
                        return std::string(kind) + " tiles " + KeyText(keys[a]) + " and " + KeyText(keys[b]) +
                               " of layer " + std::to_string(layer) + " overlap";
    }
    // Only plain tiles in the layer directly below count as support, not stacked tiles or deeper
    // layers. A layer 1 tile at (3, 2) is held by one at (4, 3), but not by one at (5, 2).
    for (const CellInfo& cell : level.cellInfos) {
        if (cell.blockId == 0) continue;
        const auto below = plainByLayer.find(cell.blockId - 1);
        const bool held = below != plainByLayer.end() &&
                          std::any_of(below->second.begin(), below->second.end(),
                                      [&](const Vector2Int& key) { return Near(key, cell.key); });
        if (!held) return "tile " + KeyText(cell.key) + " of layer " + std::to_string(cell.blockId) + " hangs in the air";
    }
    // The board size is read from a clone, not from the counts stored in the level passed in.
    const LevelInfo cloned = level.Clone();
    if (cloned.columnCount > 8 || cloned.rowCount > 9)
        return "board reaches " + std::to_string(cloned.columnCount) + " x " + std::to_string(cloned.rowCount) +
               " half-cells, more than 8 x 9";
    return std::nullopt;
}
