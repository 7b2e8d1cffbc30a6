/*
 * Keeps one layer's tiles by grid key and answers from that map whether they cover a tile below. A
 * key unit is half a tile, so a tile above can overlap a lower one by a half or a quarter. Cells
 * add and remove themselves here as they join and leave. Init must bind the record before Id or
 * MoveIn can use it.
 */
#include "play/Block.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "app/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "play/Cell.h"
#include "play/CellBoard.h"
#include "play/DoubleInt.h"

using engine::core::Log;
using engine::core::Vector2;
using engine::core::Vector3;

namespace {

std::string KeyText(Vector2Int key) { return "(" + std::to_string(key.x) + ", " + std::to_string(key.y) + ")"; }

}  // namespace

int Block::Id() const {
    if (!blockInfo) {
        Log::Error("Block '" + gameObject().name() + "': Id asked while no layer record is bound");
        return -1;
    }
    return blockInfo->id;
}

void Block::Init(const BlockInfo& info) {
    blockInfo = info;
    gameObject().SetActive(true);
    if (rtf) rtf->SetAsLastSibling();
    char name[32];
    std::snprintf(name, sizeof name, "Block_%02d", info.id);
    gameObject().SetName(name);
}

// Sorts a copy of the records, so the map's own order is untouched. The tile has to be added
// before its index is asked, as Cell::MoveToBlock does.
int Block::GetSiblingIndex(Vector2Int key) const {
    std::vector<CellInfo> infos;
    for (const Cell* cell : cells.Values()) infos.push_back(cell->Info());
    std::sort(infos.begin(), infos.end());
    auto found = std::find_if(infos.begin(), infos.end(), [key](const CellInfo& info) { return info.key == key; });
    return static_cast<int>(found - infos.begin());
}

void Block::AddCell(Vector2Int key, Cell& cell) {
    if (!cells.Add(key, cell))
        Log::Error("Block '" + gameObject().name() + "': key " + KeyText(key) +
                   " already holds a tile; the tile there stays");
}

void Block::RemoveCell(Vector2Int key) { cells.Remove(key); }

bool Block::IsFullCovered(Vector2Int key) const {
    auto has = [this, key](int dx, int dy) { return cells.Contains({key.x + dx, key.y + dy}); };
    if (has(0, 0)) return true;
    // For a lower tile at (4, 4), tiles at (3, 4) and (5, 4) each hide one half.
    if (has(-1, 0) && has(1, 0)) return true;
    if (has(0, 1) && has(0, -1)) return true;
    return has(-1, 1) && has(1, 1) && has(-1, -1) && has(1, -1);
}

bool Block::IsCovered(Vector2Int pos) const {
    // A tile is two key units wide, so for pos (4, 4) a tile at (5, 3) overlaps by a quarter while
    // one at (6, 4) only touches the edge.
    for (int x = pos.x - 1; x <= pos.x + 1; ++x)
        for (int y = pos.y - 1; y <= pos.y + 1; ++y)
            if (cells.Contains({x, y})) return true;
    return false;
}

void Block::RandomCellIds() {
    const std::vector<Cell*> tiles = cells.Values();
    std::vector<DoubleInt> pairs;
    int maskId = 0;
    for (const Cell* cell : tiles) {
        // Kind and mask count are copied out first, because ResetId overwrites the tiles that they
        // are read from. They travel as a pair, so the layer keeps the same set of pairs.
        pairs.emplace_back(cell->Id(), cell->MaskCount());
        if (cell->MaskCount() != 0) maskId = cell->maskId;
    }
    Extensions::Shuffle(pairs);
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i]->ResetId(pairs[i].i1, pairs[i].i2, maskId);
}

void Block::Clear() {
    cells.Clear();
    blockInfo.reset();
}

void Block::MoveIn(float delayTime, float duration, std::function<void()> onMoveEnd) {
    if (!rtf) {
        Log::Error("Block '" + gameObject().name() + "': MoveIn without a rectangle");
        return;
    }
    const Vector2 resolution = CellBoard::Resolution();
    Vector3 start;
    // Without a record no side matches and the start stays at the default. With a resolution of
    // 720 by 1280, direction 2 starts at (-720, 0, 0).
    switch (blockInfo ? blockInfo->direction : -1) {
        case 0: start = {0, resolution.y, 0}; break;
        case 1: start = {0, -resolution.y, 0}; break;
        case 2: start = {-resolution.x, 0, 0}; break;
        case 3: start = {resolution.x, 0, 0}; break;
        default: break;
    }
    // Placed before the delay begins, so the layer waits off screen and not at its final place.
    rtf->SetLocalPosition(start);
    auto sequence = engine::tween::MakeSequence();
    sequence.AppendInterval(delayTime)
        .Append(engine::tween::TransformTweens::LocalMoveTo(*rtf, Vector3{0, 0, 0}, duration));
    if (onMoveEnd) sequence.AppendCallback(std::move(onMoveEnd));
    sequence.SetEase(engine::tween::Ease::Linear);
    sequence.SetTarget(*rtf);
}
