#pragma once

#include <string>
#include <string_view>

#include "platform/EventParams.h"

class GameWindow;
class PlayerDataManager;

// What the failed, time-out and leave windows reach outside themselves. A missing service is logged
// and answers a neutral value, so a window shown without it does nothing instead of failing.
class FailWindowCalls {
public:
    static constexpr int ClickSound = 4;

    static PlayerDataManager* Players(std::string_view window);
    // The stored current level, read afresh at each call; 0 without player data.
    static int CurLevel(std::string_view window);
    // The day being played as year, month and day, each at least two digits; empty with no day.
    static std::string DailyDate();
    // {"level": the stored current level}
    static EventParams LevelParams(std::string_view window);
    static void PlayClick();
    // The play window, found by its registered name; null (logged) when it is not there.
    static GameWindow* PlayWindow(std::string_view window);
};
