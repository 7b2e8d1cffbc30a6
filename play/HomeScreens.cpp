/*
 * Looks the manager up at each call instead of keeping a pointer, so a call made while none is
 * registered only logs and opens nothing.
 */
#include "play/HomeScreens.h"

#include <string>

#include "app/UIManager.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"

void HomeScreens::Open(std::string_view requester, std::string_view className) {
    auto* manager = engine::framework::ComponentRegistry::GetComponent<GameMain::UIManager>();
    if (!manager) {
        engine::core::Log::Error(std::string(requester) + ": no home-screen manager to open " + std::string(className));
        return;
    }
    manager->OpenUI(className);
}
