/*
 * Holds the one installed screens object and passes language changes on to it; Install takes
 * ownership and destroys the one before.
 */
#include "data/LanguageScreens.h"

#include <utility>

#include "engine/core/Log.h"

void LanguageScreens::Install(std::unique_ptr<LanguageScreens> screens) { installed = std::move(screens); }

void LanguageScreens::Uninstall() {
    installed.reset();
    // Lets a later change without screens warn again.
    warned = false;
}

void LanguageScreens::OnLanguageOfShowingScreens() {
    if (installed) {
        installed->OnLanguage();
        return;
    }
    if (!warned) engine::core::Log::Warning("LanguageScreens: no home screens are installed to re-read their texts");
    warned = true;
}
