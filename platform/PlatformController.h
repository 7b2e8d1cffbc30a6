#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The device services outside adverts, analytics, billing and notifications: the ready signal, the
// vibration switch and vibration, the device language and country, the version name, the notch
// height, the store rating prompt and sign-in. It reaches the host only through the bridge.
class PlatformController {
public:
    // Tells the host the game is ready (binding it on the bridge's first use) and installs the
    // bridge as the helper of local notifications.
    static void Init();

    // The persisted switch IsVibrationOn (default on).
    static bool IsVibrator();
    static void SetIsVibrator(bool value);
    // With the switch on, asks the host to vibrate with the pattern {delay, length} in milliseconds
    // and the repeat index (-1: once); with it off, nothing.
    static void Vibrator(std::int64_t delayMillisecond, std::int64_t vibratorMillisecond, int repeat);

    // The host's language and country, asked once and kept for the run (an empty answer is asked
    // again at the next read), cut at "_" and upper-cased: de_DE gives DE and DE. A text without "_"
    // has no country: "".
    static std::string Language();
    static std::string Country();
    // Asks the host every time.
    static std::string GetLanguageAndCountry();
    static std::string GetVersionName();

    static int GetNotchHeight() { return 0; }
    static bool IsIOSPlatform() { return false; }
    static void StartInAppScore();

    static bool IsLogin();
    static void GameLogin(std::function<void()> successAction, std::function<void()> failAction);
    // From the bridge, with the joined sign-in token: runs the success action when one is stored (the
    // token is not passed to it), and hands the token to the token receiver. The token is never logged.
    static void LoginSuccess(std::string_view idToken);
    static void LoginFail();
    // Where a sign-in token goes (the game-server client); nothing by default.
    static void SetTokenReceiver(std::function<void(std::string_view idToken)> receiver);

private:
    friend class PlatformRun;

    static void ResetForRun();
    static std::vector<std::string> LanguageAndCountryParts();

    static inline std::string LanguageAndCountry;
    static inline std::vector<std::int64_t> pattern = {0, 0};
    static inline std::function<void()> SuccessAction;
    static inline std::function<void()> FailAction;
    static inline std::function<void(std::string_view)> tokenReceiver;
};
