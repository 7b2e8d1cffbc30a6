/*
 * Holds the stored tunable, built on first call and shared afterwards.
 */
#include "data/GameConfig.h"

FloatData& GameConfig::CellLeaveFingerSecond() {
    static FloatData value{"CellLeaveFingerSecond", 0.3f};
    return value;
}
