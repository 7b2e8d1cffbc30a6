#pragma once

// The piggy bank (the setting PigBankCoinNum): 10 coins in with each won level, up to 480, and
// emptied into the coins by its offer.
class PigBankInfo {
public:
    int GetContainsCoinsNum() const;
    // The deposit of a won level; always false.
    bool OnSettleMent();
    // Stores 0, then adds the content to the coins (and to their unshown gains).
    void OnOpenPigBank();
};
