#pragma once

// The furniture-coin balance (the setting FurnitureCoins) and the gains the currency bar has not
// shown. Every change fires FlowerChangeEventArg.
class FurnitureCoinInfo {
public:
    int effectCount = 0;

    int FCoinsNum() const;
    // Counts the gain, stores the sum (0 when the sum is 0 or less) and tells the screens.
    void AddFCoins(int getNum);
    // At a balance that does not cover num, the localised toast "家装币不足" and no change; else
    // spends it and tells the screens. The unshown gains stay.
    void CostFCoins(int num);
    // Fires FlowerChangeEventArg with the records' manager as sender (a record is no engine
    // object to hand out).
    void OnUpgradeView();
    void UpgradeEffect();
};
