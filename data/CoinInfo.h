#pragma once

// The coin balance (the setting Coins) and the coins gained that the currency bar has not shown.
class CoinInfo {
public:
    int effectCount = 0;

    int CoinsNum() const;
    // Counts the gain, and stores the sum, or 0 when the sum is 0 or less.
    void AddCoins(int getNum);
    // False, with nothing changed, when the balance is below num; else spends it and clears the
    // unshown gains.
    bool CostCoins(int num);
    void UpgradeEffect(int count);
};
