#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/CrossDayListener.h"
#include "app/TimeDayStore.h"
#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "engine/framework/FrameworkComponent.h"

// The game's clock: device time since 1970 UTC, stamps back to local time, the countdown texts and
// the check for a new local calendar day, reported once per change.
class TimeComponent : public engine::framework::FrameworkComponent {
public:
    // 1970-01-01 00:00:00 UTC in 100-nanosecond ticks from 0001-01-01.
    static constexpr std::int64_t epoch = 621355968000000000;
    static constexpr int month = 2592000;
    static constexpr int day = 86400;
    static constexpr int hour = 3600;
    static constexpr int minute = 60;

    TimeComponent();
    ~TimeComponent() override;

    // Whole milliseconds and seconds since 1970-01-01 00:00:00 UTC, truncated.
    static std::int64_t ClientNow();
    static std::int64_t Now();
    static std::int64_t ClientNowSeconds();

    // A stamp below 10000000000 counts as seconds, else as milliseconds (cut to whole seconds).
    // Each stamp is turned into local time with the offset in force at it. Stamps beyond the
    // calendar (years 1 to 9999) are logged and held at its ends.
    static engine::core::DateTime GetDateTime(std::int64_t timeStamp);

    // Countdown texts; a negative time counts as 0.
    // "{d}d{h}h" above a day, "{h}h{m}m" above an hour, else "mm:ss".
    static std::string TimeFormat(int time);
    // "hh:mm:ss", the hours not wrapped at 24.
    static std::string GetTimeCountForma(int time);
    // "1d1h1m1s" with the parts that are above 0; "" for 0.
    static std::string TimeSimpleFormat(int time);

    // Today's local day number; the first call loads the last recorded one.
    int GetDayTime();
    // Records today as the last day change and reports it.
    void CorssDay();
    void OnCrossDay();
    // Every second for as long as the component lives: a day number above the recorded one is a
    // day change (several days make one report; a clock set back makes none).
    engine::core::Routine CheckDay();
    void StartCheckDay();

    // Until installed, the day record reads 0 and is not kept, and day changes go unheard; each
    // is warned about once.
    void InstallTimeDayStore(std::unique_ptr<TimeDayStore> store);
    void InstallCrossDayListener(std::unique_ptr<CrossDayListener> listener);

private:
    static int TodayNumber();
    int ReadTimeDay();
    void WriteTimeDay(int value);

    // The day number last recorded; -1 until loaded.
    int preDayTime = -1;
    std::unique_ptr<TimeDayStore> timeDayStore;
    std::unique_ptr<CrossDayListener> crossDayListener;
    bool warnedNoStore = false;
    bool warnedNoListener = false;
};
