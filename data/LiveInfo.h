#pragma once

#include <limits>

// The lives (the setting Lives, 5 at most) and the lives-full notification of this run.
class LiveInfo {
public:
    static constexpr int NoNotification = std::numeric_limits<int>::min();

    // Known only in the run that scheduled it.
    int notificationId = NoNotification;

    int LivesNum() const;
    bool LiveFull() const;
    // One life back; the regeneration anchor moves one period while lives stay below 5.
    void AddLive();
    // Five lives; the anchor stays, the notification of this run is taken back.
    void FillLives();
    // Nothing while unlimited lives run; the toast "体力不足" at none left; else one life less and
    // the lives-full notification moved to the new moment.
    void CostLive();
};
