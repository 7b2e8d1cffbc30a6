/*
 * Forwards device requests to the host bridge and keeps the little state they need: the language
 * text, the vibration pattern and the sign-in callbacks. The vibration switch lives in the game's
 * settings, read through GameServices at each use. Sign-in runs in two halves: GameLogin stores
 * the actions and asks the host, and LoginSuccess or LoginFail runs the matching one later.
 */
#include "platform/PlatformController.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/framework/FrameworkLog.h"
#include "platform/CrossAndroid.h"
#include "platform/GameServices.h"
#include "platform/NotificationManager.h"

namespace {

constexpr const char* vibrationKey = "IsVibrationOn";

std::string Upper(std::string text) {
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// Dropping the kept language text makes the next read ask the host again, and clearing the
// callbacks keeps a late sign-in answer from reaching the previous run's objects.
void PlatformController::ResetForRun() {
    LanguageAndCountry.clear();
    pattern = {0, 0};
    SuccessAction = nullptr;
    FailAction = nullptr;
    tokenReceiver = nullptr;
}

void PlatformController::Init() {
    CrossAndroid::SendMobileGameIsReady();
    NotificationManager::SetNotificationHelper(&CrossAndroid::Instance());
}

bool PlatformController::IsVibrator() { return GameServices::Current().GetBool(vibrationKey, true); }

void PlatformController::SetIsVibrator(bool value) { GameServices::Current().SetBool(vibrationKey, value); }

void PlatformController::Vibrator(std::int64_t delayMillisecond, std::int64_t vibratorMillisecond, int repeat) {
    if (!IsVibrator()) return;
    engine::framework::FrameworkLog::Debug("Vibrator:" + std::to_string(vibratorMillisecond));
    pattern[0] = delayMillisecond;
    pattern[1] = vibratorMillisecond;
    CrossAndroid::StartVibrator(pattern, repeat);
}

std::vector<std::string> PlatformController::LanguageAndCountryParts() {
    if (LanguageAndCountry.empty()) LanguageAndCountry = GetLanguageAndCountry();
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t underscore = LanguageAndCountry.find('_', start);
        // For de_DE the first pass cuts 2 characters from 0 and moves start to 3. The second finds
        // no underscore, and the huge count from npos is clamped by substr to the end, giving DE.
        parts.push_back(LanguageAndCountry.substr(start, underscore - start));
        if (underscore == std::string::npos) break;
        start = underscore + 1;
    }
    return parts;
}

// Index 0 always exists, since the split yields at least one part, an empty one for an empty text.
std::string PlatformController::Language() { return Upper(LanguageAndCountryParts()[0]); }

std::string PlatformController::Country() {
    const std::vector<std::string> parts = LanguageAndCountryParts();
    // Parts after the second are ignored.
    return parts.size() > 1 ? Upper(parts[1]) : std::string();
}

std::string PlatformController::GetLanguageAndCountry() { return CrossAndroid::GetLanguageAndCountry(); }

std::string PlatformController::GetVersionName() {
    std::string version = CrossAndroid::GetVersionName();
    engine::core::Log::Info("GetVersionName:" + version);
    return version;
}

void PlatformController::StartInAppScore() { CrossAndroid::InAppScore(); }

bool PlatformController::IsLogin() { return CrossAndroid::IsLogin(); }

void PlatformController::GameLogin(std::function<void()> successAction, std::function<void()> failAction) {
    // Both actions are stored before the host is asked, so an answer during the call finds them.
    // They stay until the next GameLogin or ResetForRun.
    SuccessAction = std::move(successAction);
    FailAction = std::move(failAction);
    CrossAndroid::GameLogin();
}

void PlatformController::LoginSuccess(std::string_view idToken) {
    engine::core::Log::Info("GoogleLoginManager: LoginSuccess");
    // The receiver gets the token first, so it already has it when the success action runs.
    if (tokenReceiver) tokenReceiver(idToken);
    if (SuccessAction) SuccessAction();
}

void PlatformController::LoginFail() {
    if (FailAction) FailAction();
}

void PlatformController::SetTokenReceiver(std::function<void(std::string_view)> receiver) {
    tokenReceiver = std::move(receiver);
}
