/*
 * Gathers the numbers that tune play, timing and rewards, so that other code names them instead of
 * repeating them. They come in three kinds: a preference-backed value behind an accessor, plain
 * floats that can be changed while the game runs, and compile-time constants. Only the first kind
 * is tied to a stored key.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "data/FloatData.h"

// The game's tunables: one stored value, the rest fixed numbers.
class GameConfig {
public:
    // Seconds after a touch in which lifting the finger counts as a quick release.
    static FloatData& CellLeaveFingerSecond();

    // These floats are not const, and inline gives the whole program one copy of each, so a write
    // from anywhere is seen everywhere and lasts until the process ends.
    static inline float ClickCellVibrationSecond = 0.001f;
    static inline float cellSpeed = 2200;
    static inline float cellScaleToBigTime = 0.15f;
    static inline float cellScaleToZeroTime = 0.125f;
    static inline float cellUndoSpeed = 2000;
    static inline float cellMagnifyTime = 0.05f;
    static inline float cellMoveingScaleOneRate = 0.4f;
    static inline float rightCellMoveCellScale = 0.9f;
    static inline float blockMoveDelay = 0.2f;
    static inline float blockMoveInterval = 0.1f;
    static inline float blockMoveDuration = 0.5f;

    // From here on the values are constexpr: they can size arrays or feed other constants, and a
    // change needs a rebuild.
    static constexpr int StartCoinNum = 100;
    static constexpr int StartLiveNum = 5;
    static constexpr int StartFlower = 1;
    static constexpr int StartLevel = 1;
    static constexpr std::int64_t MaxLive = 5;
    static constexpr std::int64_t MSecondPerLive = 1800;
    static constexpr int PigBankAddVal = 10;
    // The piggy-bank prompt in InAppPurchaseInfo stays away while the bank holds fewer coins than
    // this.
    static constexpr int PigBankVal1 = 320;
    static constexpr int PigBankVal2 = 480;
    // Minutes of the offer window, then of the pause after it.
    static constexpr int InAppActivityTime = 480;
    // With the 480 minutes of the window this makes a cycle of 4800 minutes, or 80 hours.
    // InAppPurchaseInfo multiplies both by 60 because it counts in seconds.
    static constexpr int InAppActivityIntervalTime = 4320;
    static constexpr std::string_view AB_gameui = "gameui";
    static constexpr std::string_view AB_placegroup = "placegroup";
    static constexpr int MaxPlaceCount = 24;
    static constexpr int GuideBtn = 1406;
    static constexpr float HomeDecorationLightValue = 0.1f;
    static constexpr float HomeDecorationConstarctValue = 0.4f;

    static constexpr bool SERVEDECRYPT = false;
    static constexpr bool INPURCHASE = true;
    static constexpr int MultiLang = 1;
    static constexpr int NativePlayer = 1;
    static constexpr int DrawbackPropNum = 1;
    static constexpr int CancelProp = 1;
    static constexpr int ReSetPropNum = 1;
    static constexpr int RemindPropNum = 1;
    static constexpr int GameLogicRowNum = 24;
    static constexpr int GameLogicColumnNum = 17;
    static constexpr int TipCount = 4;
    static constexpr int MaxLotteryCount = 10;
    static constexpr int VideoGetCoins = 100;
    static constexpr int MaxGetPropCount = 5;
    static constexpr int PassMissionAward = 10;
    static constexpr float OperateShowTime1 = 15;
    static constexpr float OperateShowTime2 = 90;
    static constexpr float OperateShowTime3 = 180;
    static constexpr float ADBtnShowTime = 5;
    static constexpr float HandMoveSpeed = 400;
    static constexpr float HandMoveWait = 0.15f;
};
