#pragma once

// Where the clock keeps the day number of the last day change. The clock cannot reach the
// settings store itself (it comes later in the build order), so that side installs this.
class TimeDayStore {
public:
    virtual ~TimeDayStore() = default;
    virtual int ReadTimeDay() = 0;
    virtual void WriteTimeDay(int day) = 0;
};
