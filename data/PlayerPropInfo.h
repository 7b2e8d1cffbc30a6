#pragma once

#include <optional>
#include <vector>

#include "data/PropData.h"
#include "data/PropDatas.h"

// The player's prop counts (1 undo, 2 place, 3 refresh, 4 hint) and the gains the main screen has
// not yet flown into the prop buttons, one entry per id.
class PlayerPropInfo {
public:
    // Empty until InitPropInfo.
    std::optional<PropDatas> datas;
    std::vector<PropData> effectDatas;

    // Reads the stored counts; with none stored (or none that read), stores the default ones.
    void InitPropInfo();
    int GetPropNum(int id) const;
    // One use when the count is above 0.
    void OnUseProp(int id);
    // Changes and stores the count; a gain is remembered for the main screen, and any use drops
    // every remembered gain.
    void OnPropNumChange(int id, int num);
    void GetFreeProp(int id, int count);
    bool PropCanUse(int id) const;
    void UpgradeEffect();
    void Save();
};
