#pragma once

#include <string_view>

#include "platform/EventParams.h"

// The analytics service: every event is logged, then handed to the host when one is bound, or
// dropped. Nothing is queued, retried or stored. Event names are in AnalysisEventNames.
class AnalysisController {
public:
    // Some events carry the empty text as their JSON; it reaches the host unchanged.
    static void TraceEvent(std::string_view eventName, std::string_view jsonStr);
    static void TraceEvent(std::string_view eventName, const EventParams& dic);
    // {"level": the current level}
    static void TraceEventWithLevel(std::string_view eventName);

    // The attribution user type the host reported.
    static void OnAppsFlyerReturnStatus(int userType);
    static int UserType() { return userType; }
    static bool Received() { return received; }

private:
    friend class PlatformRun;

    static void ResetForRun();

    static inline int userType = 1;
    static inline bool received = false;
};
