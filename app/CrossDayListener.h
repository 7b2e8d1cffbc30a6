#pragma once

// Told by the clock once per new local day; the player data installs it.
class CrossDayListener {
public:
    virtual ~CrossDayListener() = default;
    virtual void OnCrossDay() = 0;
};
