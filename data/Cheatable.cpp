/*
 * Builds the overlay's list once, on first use; each member holds a function, so its value is
 * fetched only when called.
 */
#include "data/Cheatable.h"

#include "data/GameConfig.h"

const std::vector<Cheatable::Holder>& Cheatable::Holders() {
    static const std::vector<Holder> holders{
        {"PlayerData", "玩家数据", {}},
        {"GameConfig",
         "游戏配置",
         {{"CellLeaveFingerSecond", "手指离开屏幕后能移动的时间", []() -> PrefsData& { return GameConfig::CellLeaveFingerSecond(); }}}},
    };
    return holders;
}
