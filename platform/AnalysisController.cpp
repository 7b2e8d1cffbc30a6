/*
 * Sends analytics events through one path: parameters become JSON, which is logged and handed to
 * CrossAndroid, while the host's reported user type is kept here.
 */
#include "platform/AnalysisController.h"

#include "engine/core/Format.h"
#include "platform/CrossAndroid.h"
#include "platform/GameServices.h"

// User type 1 holds until the host reports; received tells that default from a reported 1.
void AnalysisController::ResetForRun() {
    userType = 1;
    received = false;
}

void AnalysisController::TraceEvent(std::string_view eventName, std::string_view jsonStr) {
    GameServices::Current().Log(
        engine::core::Format::Compose("eventName is: {0},jsonStr is: {1}", eventName, jsonStr));
    CrossAndroid::LogEvent(eventName, jsonStr);
}

void AnalysisController::TraceEvent(std::string_view eventName, const EventParams& dic) {
    TraceEvent(eventName, dic.ToJson());
}

void AnalysisController::TraceEventWithLevel(std::string_view eventName) {
    TraceEvent(eventName, EventParams{{"level", GameServices::Current().CurrentLevel()}});
}

void AnalysisController::OnAppsFlyerReturnStatus(int type) {
    userType = type;
    received = true;
}
