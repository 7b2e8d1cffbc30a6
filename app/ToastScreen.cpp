/*
 * Finds the manager anew on each call, reuses a toast screen that is showing before opening one,
 * and passes the text on.
 */
#include "app/ToastScreen.h"

#include <string>

#include "app/UIManager.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"

void ToastScreen::Tip(std::string_view content) {
    auto* manager = engine::framework::ComponentRegistry::GetComponent<GameMain::UIManager>();
    if (!manager) {
        engine::core::Log::Error("Tip without the home-screen manager: " + std::string(content));
        return;
    }
    GameMain::BaseUIView* view = manager->GetShowingUI(ClassName);
    if (!view) view = manager->OpenUI(ClassName);
    // A null view also casts to null, so this one check covers both a failed open and a view of
    // another class.
    auto* toast = dynamic_cast<ToastScreen*>(view);
    if (!toast) {
        engine::core::Log::Error("Tip without a toast screen: " + std::string(content));
        return;
    }
    toast->ShowTip(content);
}
