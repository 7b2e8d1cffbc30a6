/*
 * Runs two separate times: a coroutine counts down the remaining seconds kept in GameData and
 * opens a window at zero, while Update sums frame time and turns three hands by it. Show resets
 * only the hands' time; the countdown needs its own StartCountDown call. StopCountDown leaves the
 * remaining seconds as they are, so a later start goes on from there.
 */
#include "play/Clock.h"

#include <cmath>
#include <string>

#include "app/TimeComponent.h"
#include "app/UIFrameWork/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "play/GameData.h"

namespace {

constexpr int DialSteps = 60;
constexpr int QuarterSteps = 15;
constexpr std::size_t Quarters = 4;

}  // namespace

Clock::Clock() = default;

void Clock::Show() {
    time = 0;
    gameObject().SetActive(true);
}

void Clock::Hide() { gameObject().SetActive(false); }

void Clock::StartCountDown() {
    StopCountDown();
    dailyCoroutine = StartRoutine(DailyTimeCo());
}

void Clock::StopCountDown() {
    if (!dailyCoroutine) return;
    StopRoutine(dailyCoroutine);
    dailyCoroutine = {};
}

engine::core::Routine Clock::DailyTimeCo() {
    while (true) {
        // The text is set before the zero check, so the final zero is displayed too.
        if (txtDailyTime) txtDailyTime->SetText(TimeComponent::TimeFormat(GameData::dailySecond));
        if (GameData::dailySecond <= 0) {
            // Cleared before the window opens, so a StopCountDown called from there does not try
            // to stop the routine that is still executing.
            dailyCoroutine = {};
            UIFrameWork::UIManager::Instance().ShowWindow(TimeOutWindowName);
            co_return;
        }
        co_await engine::core::WaitSeconds(1);
        --GameData::dailySecond;
    }
}

float Clock::CursorAngle(int num) const {
    if (angles.size() < Quarters) {
        if (!badDialLogged)
            engine::core::Log::Error("Clock: the dial needs four angles, it has " + std::to_string(angles.size()));
        badDialLogged = true;
        return 0;
    }
    // A C++ remainder keeps the sign of num: -5 % 60 is -5, and adding 60 before the second
    // remainder gives 55.
    num = ((num % DialSteps) + DialSteps) % DialSteps;
    const auto quarter = static_cast<std::size_t>(num / QuarterSteps);
    const float from = angles[quarter];
    // The last quarter runs on to the first mark one full turn further.
    const float to = quarter + 1 < Quarters ? angles[quarter + 1] : angles[0] - 360;
    // With the default angles, position 50 lies 5 steps into the last quarter: -270 + 5 * (-360 +
    // 270) / 15 = -300.
    return from + static_cast<float>(num % QuarterSteps) * (to - from) / QuarterSteps;
}

void Clock::RefreshCursor(engine::core::Transform* rtfCursor, int num) const {
    if (!rtfCursor) return;
    rtfCursor->SetLocalEulerAngles({0, 0, CursorAngle(num)});
}

void Clock::Update() {
    time += engine::core::Time::deltaTime();
    const auto seconds = static_cast<int>(std::trunc(time));
    const int hours = seconds / 3600;
    RefreshCursor(rtfHour.Get(), hours);
    // At 3725 seconds, hours is 1, so this hand goes to 62 - 60 = 2.
    RefreshCursor(rtfMinute.Get(), seconds / 60 - 60 * hours);
    RefreshCursor(rtfSecond.Get(), seconds % 60);
}
