#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/framework/IReference.h"
#include "play/BlockInfo.h"
#include "play/CellMap.h"
#include "play/Vector2Int.h"

class Cell;

// One layer of the board: its rectangle holds the layer's tiles, and its map of tiles by grid key
// answers whether a lower tile is covered (may not be picked) or hidden entirely. Pooled; the pool
// runs Clear when the layer is given back.
class Block : public engine::core::Component, public engine::framework::IReference {
public:
    // The layer's rectangle, parent of its tiles; set by the template.
    engine::core::Ref<engine::core::RectTransform> rtf;
    CellMap cells;
    std::optional<BlockInfo> blockInfo;

    engine::core::RectTransform& RectTransform() const { return *rtf; }
    // A new list in the map's order (see CellMap).
    std::vector<Cell*> Cells() const { return cells.Values(); }
    // The layer id; -1, with an error, while no record is bound.
    int Id() const;

    // Binds the record, switches the layer on, draws it above the layers made before it and names
    // it Block_<id, two digits>.
    void Init(const BlockInfo& info);
    // Where a tile at key is drawn among the layer's tiles: the index of the key in the creation
    // order of the tiles held, or the number of tiles when the key holds none.
    int GetSiblingIndex(Vector2Int key) const;
    // A key already taken is refused with an error; the tile there stays.
    void AddCell(Vector2Int key, Cell& cell);
    // A key holding nothing is ignored.
    void RemoveCell(Vector2Int key);
    // Whether this layer hides a lower tile at key completely: a tile straight above, two tiles
    // half a cell to either side, two half a cell above and below, or four quarter-offset tiles.
    bool IsFullCovered(Vector2Int key) const;
    // Whether any tile of this layer overlaps a lower tile at pos (keys at most 1 apart per axis).
    bool IsCovered(Vector2Int pos) const;
    // Shuffles kinds and gold masks among the layer's own tiles; the last masked tile met gives
    // every mask its picture.
    void RandomCellIds();
    // Empties the map and unbinds the record; the tiles go back through their own owner.
    void Clear() override;
    // Slides in from one resolution off screen on the record's side (another side: from where it
    // rests) after delayTime, over duration, then calls onMoveEnd when given.
    void MoveIn(float delayTime, float duration, std::function<void()> onMoveEnd);
};
