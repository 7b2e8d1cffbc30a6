#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transform.h"
#include "engine/ugui/Text.h"

// The daily challenge's countdown on the play window: the text shows the seconds left
// (GameData::dailySecond), counted down once a second of game time, and the time-out window opens
// at zero. The three hands show the time spent on the board since Show, on a 60-step dial whose
// quarter marks are given by `angles`.
class Clock : public engine::core::Behaviour {
public:
    static constexpr const char* TimeOutWindowName = "TimeOutWindow";

    // Set by the scene.
    engine::core::Ref<engine::core::Transform> rtfHour;
    engine::core::Ref<engine::core::Transform> rtfMinute;
    engine::core::Ref<engine::core::Transform> rtfSecond;
    engine::core::Ref<engine::ugui::Text> txtDailyTime;
    // Rotation about z, in degrees, of a hand at positions 0, 15, 30 and 45.
    std::vector<float> angles{0, -90, -180, -270};

    engine::core::RoutineHandle dailyCoroutine;
    // Seconds since Show. A float sum of 30 frames a second drifts by seconds within an hour.
    double time = 0;

    Clock();

    void Show();
    void Hide();
    // A running countdown is stopped first, so two never count at once.
    void StartCountDown();
    void StopCountDown();
    engine::core::Routine DailyTimeCo();
    // Turns the hand to dial position num; positions wrap modulo 60.
    void RefreshCursor(engine::core::Transform* rtfCursor, int num) const;
    // The angle of dial position num, in degrees.
    float CursorAngle(int num) const;

protected:
    void Update() override;

private:
    mutable bool badDialLogged = false;
};
