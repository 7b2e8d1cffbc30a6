#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "play/Vector2Int.h"

class Cell;

// A layer's tiles by grid key. It walks its tiles in slot order: the order of adding, except that
// a tile added after removals takes the most recently freed slot first. The tap search and the
// layer shuffle depend on that order, so it is kept exactly.
class CellMap {
public:
    // False when the key already holds a tile; the tile there stays.
    bool Add(Vector2Int key, Cell& cell);
    // False when the key holds nothing.
    bool Remove(Vector2Int key);
    bool Contains(Vector2Int key) const { return index.find(key) != index.end(); }
    // Null when the key holds nothing or its tile has been destroyed.
    Cell* Find(Vector2Int key) const;
    // The living tiles in slot order.
    std::vector<Cell*> Values() const;
    int Count() const { return static_cast<int>(index.size()); }
    void Clear();

private:
    struct Slot {
        Vector2Int key;
        engine::core::Ref<Cell> cell;
        bool used = false;
    };

    std::vector<Slot> slots;
    // Freed slots, the most recently freed last.
    std::vector<int> freeSlots;
    std::map<Vector2Int, int> index;
};
