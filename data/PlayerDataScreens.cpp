/*
 * Forwards each static call to the one installed implementation, or logs a warning that names the
 * missing effect. The record classes can thus ask for screens without knowing whether the home
 * screens exist yet.
 */
#include "data/PlayerDataScreens.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace {

void Unheard(const std::string& what) {
    engine::core::Log::Warning("PlayerDataScreens: no home screens are installed; " + what);
}

}  // namespace

// Takes ownership. A second call destroys the earlier implementation, and a null pointer has the
// same effect as Uninstall.
void PlayerDataScreens::Install(std::unique_ptr<PlayerDataScreens> screens) { installed = std::move(screens); }

void PlayerDataScreens::Uninstall() { installed.reset(); }

void PlayerDataScreens::ShowTip(std::string_view text) {
    // Returning the void call leaves the function here, so the warning is reached only when
    // nothing is installed.
    if (installed) return installed->Tip(text);
    Unheard("the toast \"" + std::string(text) + "\" is not shown");
}

void PlayerDataScreens::ReadyForShowOfMain() {
    if (installed) return installed->MainReadyForShow();
    Unheard("the main screen is not readied for its gains");
}

void PlayerDataScreens::ShowGetEffectOfMain() {
    if (installed) return installed->MainShowGetEffect();
    Unheard("the main screen's gain effect is not shown");
}

void PlayerDataScreens::OpenOpenBoxWindow() {
    if (installed) return installed->OpenOpenBox();
    Unheard("the chest reward window is not opened");
}

void PlayerDataScreens::OpenDailyBoxWindow(int boxindex, int cardId) {
    if (installed) return installed->OpenDailyBox(boxindex, cardId);
    Unheard("the daily box window of box " + std::to_string(boxindex) + " and card " + std::to_string(cardId) +
            " is not opened");
}
