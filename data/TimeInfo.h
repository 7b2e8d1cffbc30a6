#pragma once

#include <cstdint>
#include <string>

// The lives' regeneration clock (the setting Ts) and the countdown texts of the lives entry.
class TimeInfo {
public:
    // The last countdown or "Max" text getTime gave; empty before the first.
    std::string timeTxt;

    // Once a second: the lives that have come back since the anchor, up to 5.
    void liveTimeCount();
    std::int64_t GetFormerTs() const;
    // Seconds until all 5 lives are back (negative once they would be).
    int GetLEftTime() const;
    // The unlimited-lives time left while it runs, else "Max" at full lives, else the time to the
    // next life.
    std::string getTime();

private:
    bool warnedClockBack = false;
};
