#pragma once

#include <optional>
#include <string>

#include "data/MainUIChestUtil.h"

// The main screen's timed chest: boxes of the chest table paid for gold blocks collected within
// each box's time, and the flags that tell the home screens what the last level brought.
class MainUIChest {
public:
    // Empty until Init, and while there is no chest table (the chest is idle then).
    std::optional<MainUIChestUtil> chestUtil;
    bool btnSuccesss = false;
    bool settlement = false;
    bool settlementChallenge = false;
    int battleLevel = 0;

    // Reads the stored state and expires it, or starts box 1 now; a stored box without a row
    // starts box 1 with a new period.
    void Init();
    // The first home screen at level 13 or more starts the current period afresh, once ever.
    void Opened();
    // A period that is over pays a box whose count is reached and starts box 1 now.
    void CheckForFinish();
    void AddTempCollectNum(int num);
    void OnStartLevelGame();
    // gameType 0 a level, else a daily run.
    void OnExitGame(bool isSuccess, int gameType);
    void ReadyForShow();
    // Shows the gains on the main screen and banks the pending blocks; false when there is
    // nothing to show.
    bool CheckShowCollectCountsAni();
    void CheckShowGetAwardAni();
    // Pays the current box, moves to the next (the last wraps to 1) and carries the surplus over,
    // keeping the period's start.
    void GetReward();
    // Clears the currencies' unshown gains and fires MainUIChestBarValueChangeEventArg.
    void OnEvent();
    void Save();
    std::string GetTimeFormat() const;

private:
    bool HasGainsToShow() const;
    // Box 1 from now, with no blocks.
    void StartPeriod();

    bool warnedClockBack = false;
};
