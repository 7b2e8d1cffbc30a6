#pragma once

#include <cstdint>

// What purchases changed for good: the remove-adverts flag, the shop's offer stage, and the
// recurring offer window (8 hours at the start of every 80-hour cycle) in which coin offers give
// their larger amount.
class InAppPurchaseInfo {
public:
    // The start of the current offer cycle; 0 until read from the store.
    std::int64_t activityStartTime = 0;
    // The purchase in progress was started inside the offer window.
    bool ActivityPurchase = false;
    // The start-up piggy-bank prompt has been considered in this run.
    bool ShowGetPigbank = false;

    // The setting RemoveADS; setting it true closes the shop first.
    bool RemoveADS() const;
    void SetRemoveADS(bool value);
    // The setting InAppPurchaseStage; a showing shop lists its offers again for the new stage.
    int InAppPurchaseStage() const;
    void SetInAppPurchaseStage(int value);

    // Seconds left in the offer window, 0 outside it. A cycle that is over, or a clock set back
    // before its start, starts a new one now.
    int GetActivityTime();

    // Grants the offer: coins (the offer-window amount when the purchase started in the window),
    // props, unlimited lives, the stage step, the piggy bank, remove adverts, then the main screen's
    // effect or the "buy success" toast. False, logged, when the table lacks the offer.
    bool OnInAppPurchase(int goodId, bool showTips);
    // Once a run, above level 6 with the piggy bank worth opening, opens the piggy-bank screen.
    void CheckShowGetPigbank();

private:
    void StartCycle(std::int64_t now);
};
