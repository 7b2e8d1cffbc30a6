/*
 * Wires a callback to a button, with an optional sound after it, and ignores clicks while the
 * toolkit's root reports the pointer over an object.
 */
#include "app/ButtonExtension.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/toolkit/Root.h"
#include "engine/ugui/Button.h"

void ButtonExtension::AddListener(engine::ugui::Button* btn, std::function<void()> onClick) {
    if (!btn) {
        engine::core::Log::Error("ButtonExtension.AddListener: no button to wire");
        return;
    }
    std::function<void()> handler = std::move(onClick);
    if (handler && onClickSoundAction) {
        // The sound action is copied here, so changing onClickSoundAction later does not affect
        // buttons already wired.
        handler = [click = std::move(handler), sound = onClickSoundAction] {
            click();
            sound();
        };
    }
    btn->onClick().AddListener([handler = std::move(handler)] {
        engine::toolkit::Root* root = engine::toolkit::Root::Current();
        if (root && root->IsPointerOverObject()) return;
        if (handler) handler();
    });
}
