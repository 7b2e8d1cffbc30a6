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

    // The setting RemoveADS.
    bool RemoveADS() const;
    void SetRemoveADS(bool value);
    // The setting InAppPurchaseStage.
    int InAppPurchaseStage() const;
    void SetInAppPurchaseStage(int value);

    // Seconds left in the offer window, 0 outside it. A cycle that is over, or a clock set back
    // before its start, starts a new one now.
    int GetActivityTime();

private:
    void StartCycle(std::int64_t now);
};
