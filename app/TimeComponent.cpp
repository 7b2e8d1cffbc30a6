/*
 * Supplies clock readings, turns second counts into display texts and watches for a new local day.
 * For the watch, CheckDay compares today's day number with preDayTime, which is first filled from
 * the installed store. On a change CorssDay updates that number, writes it back and then tells the
 * listener. Without a store or listener the watch still runs and each absence is logged once.
 */
#include "app/TimeComponent.h"

#include <algorithm>
#include <utility>

#include "app/Extensions.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Waits.h"

namespace {

// The calendar's ends, 0001-01-01 00:00:00 and 9999-12-31 23:59:59, in seconds since 1970.
constexpr std::int64_t firstSecond = -62135596800;
constexpr std::int64_t lastSecond = 253402300799;
constexpr std::int64_t millisecondStamps = 10000000000;

}  // namespace

TimeComponent::TimeComponent() = default;

TimeComponent::~TimeComponent() = default;

std::int64_t TimeComponent::ClientNow() { return engine::core::Clock::NowUtcMillis(); }

std::int64_t TimeComponent::Now() { return ClientNow(); }

std::int64_t TimeComponent::ClientNowSeconds() { return ClientNow() / 1000; }

engine::core::DateTime TimeComponent::GetDateTime(std::int64_t timeStamp) {
    // Both units are accepted: 1700000000 is read as seconds and 1700000000000 as milliseconds,
    // giving the same time. Negative stamps count as seconds.
    std::int64_t seconds = timeStamp < millisecondStamps ? timeStamp : timeStamp / 1000;
    if (seconds < firstSecond || seconds > lastSecond) {
        engine::core::Log::Error("TimeComponent.GetDateTime: the stamp " + std::to_string(timeStamp) +
                                 " lies outside the calendar; it is held at its end");
        seconds = std::clamp(seconds, firstSecond, lastSecond);
    }
    return engine::core::Clock::ToLocal(seconds * 1000);
}

std::string TimeComponent::TimeFormat(int time) {
    time = std::max(time, 0);
    // The comparisons are strict, so a time of exactly one day or one hour is shown in the next
    // smaller form.
    if (time > day) return engine::core::Format::Compose("{0}d{1}h", time / day, time % day / hour);
    if (time > hour) return engine::core::Format::Compose("{0}h{1}m", time / hour, time % hour / minute);
    return engine::core::Format::Compose("{0:d2}:{1:d2}", time / minute, time % minute);
}

std::string TimeComponent::GetTimeCountForma(int time) {
    time = std::max(time, 0);
    return engine::core::Format::Compose("{0:d2}:{1:d2}:{2:d2}", time / hour, time % hour / minute, time % minute);
}

std::string TimeComponent::TimeSimpleFormat(int time) {
    time = std::max(time, 0);
    // Each part is what the larger units leave over. Parts of zero are skipped, so a time of 0 or
    // less gives an empty text.
    const std::pair<int, const char*> parts[] = {
        {time / day, "d"}, {time % day / hour, "h"}, {time % hour / minute, "m"}, {time % minute, "s"}};
    std::string text;
    for (const auto& [count, unit] : parts)
        if (count > 0) text += std::to_string(count) + unit;
    return text;
}

int TimeComponent::TodayNumber() {
    engine::core::DateTime today = engine::core::Clock::NowLocal();
    // The time of day is cleared so that the day number depends on the local date alone.
    today.hour = today.minute = today.second = today.millisecond = 0;
    return Extensions::DaySince1970(today);
}

int TimeComponent::GetDayTime() {
    // -1 stands for not read yet. The stored day only goes into preDayTime; the result is today's
    // number.
    if (preDayTime == -1) preDayTime = ReadTimeDay();
    return TodayNumber();
}

void TimeComponent::CorssDay() {
    // The new day is recorded and written before the listener hears of it, so the next check
    // doesn't report it again.
    preDayTime = GetDayTime();
    WriteTimeDay(preDayTime);
    OnCrossDay();
}

void TimeComponent::OnCrossDay() {
    if (crossDayListener) {
        crossDayListener->OnCrossDay();
    } else if (!std::exchange(warnedNoListener, true)) {
        engine::core::Log::Warning("TimeComponent: a day change is not reported: no listener is installed yet");
    }
}

engine::core::Routine TimeComponent::CheckDay() {
    for (;;) {
        const int today = GetDayTime();
        // Several missed days make one report: with 100 stored and 103 today, CorssDay runs once.
        // A clock set back reports nothing. The first check comes at once, later ones a second
        // apart.
        if (preDayTime >= 0 && preDayTime < today) CorssDay();
        co_await engine::core::WaitSeconds(1);
    }
}

void TimeComponent::StartCheckDay() { StartRoutine(CheckDay()); }

void TimeComponent::InstallTimeDayStore(std::unique_ptr<TimeDayStore> store) { timeDayStore = std::move(store); }

void TimeComponent::InstallCrossDayListener(std::unique_ptr<CrossDayListener> listener) {
    crossDayListener = std::move(listener);
}

int TimeComponent::ReadTimeDay() {
    if (timeDayStore) return timeDayStore->ReadTimeDay();
    // exchange returns the old flag while setting it, so only the first call warns. WriteTimeDay
    // shares the flag, so a warning here silences the one there.
    if (!std::exchange(warnedNoStore, true))
        engine::core::Log::Warning("TimeComponent: no TimeDay store is installed yet; the last day reads 0");
    return 0;
}

void TimeComponent::WriteTimeDay(int value) {
    if (timeDayStore) {
        timeDayStore->WriteTimeDay(value);
    } else if (!std::exchange(warnedNoStore, true)) {
        engine::core::Log::Warning("TimeComponent: no TimeDay store is installed yet; the day change is not kept");
    }
}
