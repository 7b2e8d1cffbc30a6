/*
 * Passes a language change on to the manager through a weak reference, doing nothing once the
 * manager is gone.
 */
#include "app/HomeLanguageScreens.h"

#include "app/UIManager.h"

namespace GameMain {

HomeLanguageScreens::HomeLanguageScreens(UIManager& manager) : manager(&manager) {}

void HomeLanguageScreens::OnLanguage() {
    if (UIManager* live = manager.Get()) live->OnChangeLanguage();
}

}  // namespace GameMain
