/*
 * Returns the first nonzero difference among layer, diagonal x - y and x, so only tiles equal in
 * layer and key compare as 0.
 */
#include "play/CellInfo.h"

int CellInfo::CompareTo(const CellInfo& other) const {
    if (blockId != other.blockId) return blockId - other.blockId;
    const int diagonal = (key.x - key.y) - (other.key.x - other.key.y);
    if (diagonal != 0) return diagonal;
    return key.x - other.key.x;
}
