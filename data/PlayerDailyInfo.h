#pragma once

#include <vector>

#include "data/DailyData.h"
#include "data/MonthRewardData.h"

// The player's daily challenge: one entry per day of the daily table up to today, the month boxes
// opened and the cards they gave, and the scene-change tip index that moves on each new day.
class PlayerDailyInfo {
public:
    // Entry i is the day of id i + 1.
    std::vector<DailyData> dailies;
    std::vector<MonthRewardData> monthRewards;
    // Card ids in the order won.
    std::vector<int> cardsCollect;
    // The day of the daily run being played; not stored.
    int CurGameId = 0;

    // The stored SceneTipIdx.
    int GetTipIdx() const;

    // Loads the three lists and rebuilds the day list up to today, keeping the stored states.
    void Init();
    // A day that is not listed is logged and changes nothing.
    void OnUnLockDay(int id);
    void OnFinishDay(int id);
    void OnStartGame(int id);
    // Null when no box of that month has been opened.
    MonthRewardData* GetMonthRewardData(int year, int month);
    // Opens the box once: stores it, draws a card, keeps it and opens the daily box window.
    void OnGetMonthAward(int year, int month, int index);
    // A card of the drawn rank not yet collected, else of a lower rank; 0 when none is left, the
    // box has no row or its weights sum to 0.
    int GetRandomCard(int index);
    // The tip index moves on; once loaded, the day list is rebuilt for the new day.
    void OnNewDay();
    void Save();
    void SaveAwardData();
    void SaveAwardCards();

private:
    void RebuildDays();
    void SetDayState(int id, int state, const char* what);

    bool loaded = false;
};
