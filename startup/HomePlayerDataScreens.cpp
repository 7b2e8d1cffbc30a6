/*
 * Forwards requests from the player data to the home screens, looking up the screen manager afresh
 * on each call that needs it. With no manager, or no main screen showing, those calls quietly do
 * nothing.
 */
#include "startup/HomePlayerDataScreens.h"

#include <any>
#include <utility>

#include "app/GameEntry.h"
#include "app/MainScreen.h"
#include "app/ToastScreen.h"
#include "app/UIManager.h"

namespace startup {

namespace {

MainScreen* ShowingMain() {
    GameMain::UIManager* manager = GameEntry::UIManager();
    return manager != nullptr ? dynamic_cast<MainScreen*>(manager->GetShowingUI(MainScreen::ClassName)) : nullptr;
}

void Open(std::string_view screen, const std::any& pramData = {}) {
    if (GameMain::UIManager* manager = GameEntry::UIManager()) manager->OpenUI(screen, pramData);
}

}  // namespace

void HomePlayerDataScreens::Tip(std::string_view text) { ToastScreen::Tip(text); }

void HomePlayerDataScreens::MainReadyForShow() {
    if (MainScreen* main = ShowingMain()) main->ReadyForShow();
}

void HomePlayerDataScreens::MainShowGetEffect() {
    if (MainScreen* main = ShowingMain()) main->ShowGetEffect();
}

void HomePlayerDataScreens::OpenOpenBox() { Open("OpenBoxUI_UIView"); }

void HomePlayerDataScreens::OpenDailyBox(int boxindex, int cardId) {
    // The two ints travel as one pair inside std::any, so the receiver must cast to exactly
    // std::pair<int, int>.
    Open("DailyBoxUI_UIView", std::make_pair(boxindex, cardId));
}

}  // namespace startup
