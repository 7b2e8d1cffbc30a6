#pragma once

#include <memory>
#include <string_view>

// The home screens the player records reach: the toast, the showing main screen's gain effects,
// the chest's reward window and the daily box window. The home screen manager installs it at
// start; until then each call logs what it would have shown and does nothing.
class PlayerDataScreens {
public:
    virtual ~PlayerDataScreens() = default;

    // A short localised text over the home screens.
    virtual void Tip(std::string_view text) = 0;
    // Both reach the main screen only while it shows.
    virtual void MainReadyForShow() = 0;
    virtual void MainShowGetEffect() = 0;
    // The timed chest's reward window, without a parameter.
    virtual void OpenOpenBox() = 0;
    virtual void OpenDailyBox(int boxindex, int cardId) = 0;

    static void Install(std::unique_ptr<PlayerDataScreens> screens);
    static void Uninstall();

    static void ShowTip(std::string_view text);
    static void ReadyForShowOfMain();
    static void ShowGetEffectOfMain();
    static void OpenOpenBoxWindow();
    static void OpenDailyBoxWindow(int boxindex, int cardId);

private:
    static inline std::unique_ptr<PlayerDataScreens> installed;
};
