/*
 * Keeps tiles in a vector of slots plus an index from grid key to slot number, so removing one
 * tile leaves the others in their slots. Add and Remove must change the slots, the free list and
 * the index together.
 */
#include "play/CellMap.h"

#include "play/Cell.h"

bool CellMap::Add(Vector2Int key, Cell& cell) {
    if (Contains(key)) return false;
    int slot;
    if (freeSlots.empty()) {
        slot = static_cast<int>(slots.size());
        slots.emplace_back();
    } else {
        // After slots 1 and then 4 were freed, the next tile goes into 4 and the one after it into
        // 1.
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    slots[slot] = Slot{key, engine::core::Ref<Cell>(cell), true};
    index.emplace(key, slot);
    return true;
}

bool CellMap::Remove(Vector2Int key) {
    auto found = index.find(key);
    if (found == index.end()) return false;
    // The slot is emptied, not erased: erasing would shift the later slots and make their numbers
    // in the index wrong.
    slots[found->second] = Slot{};
    freeSlots.push_back(found->second);
    index.erase(found);
    return true;
}

Cell* CellMap::Find(Vector2Int key) const {
    auto found = index.find(key);
    return found == index.end() ? nullptr : slots[found->second].cell.Get();
}

std::vector<Cell*> CellMap::Values() const {
    std::vector<Cell*> values;
    // This is an upper bound, since a destroyed tile keeps its index entry until it is removed.
    values.reserve(index.size());
    for (const Slot& slot : slots)
        if (Cell* cell = slot.used ? slot.cell.Get() : nullptr) values.push_back(cell);
    return values;
}

void CellMap::Clear() {
    slots.clear();
    freeSlots.clear();
    index.clear();
}
