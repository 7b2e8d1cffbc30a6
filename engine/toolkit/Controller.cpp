/*
 * Holds the selected page of a component and passes on each change of it. Names are turned into
 * indexes, so both setters share one path: check, store, apply gears, notify. Unknown pages are
 * logged and leave the selection alone.
 */
#include "engine/toolkit/Controller.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/toolkit/Component.h"

namespace engine::toolkit {

Controller::Controller(Component& owner, std::string name, std::vector<std::string> pages, int selectedPage)
    : component(owner), controllerName(std::move(name)), pageNames(std::move(pages)) {
    // At least one page, unnamed if need be, keeps the clamp's upper bound from being -1 and gives
    // selectedPage an entry to return.
    if (pageNames.empty()) pageNames.emplace_back();
    selected = std::clamp(selectedPage, 0, pageCount() - 1);
}

int Controller::PageIndex(std::string_view page) const {
    const auto found = std::find(pageNames.begin(), pageNames.end(), page);
    return found == pageNames.end() ? -1 : static_cast<int>(found - pageNames.begin());
}

void Controller::SetSelectedIndex(int index) {
    if (index < 0 || index >= pageCount()) {
        core::Log::Warning("toolkit: controller \"" + controllerName + "\" of \"" + component.name() +
                           "\" has no page " + std::to_string(index) + "; it stays on page " +
                           std::to_string(selected));
        return;
    }
    if (index == selected) return;
    // Both indexes are stored before the gears and listeners run, so they read the new page, and a
    // listener that selects it again stops at the check above.
    previous = selected;
    selected = index;
    component.ApplyController(*this);
    EventContext context;
    context.sender = &component;
    context.initiator = &component;
    context.data = this;
    onChanged.Call(context);
}

void Controller::SetSelectedPage(std::string_view page) {
    const int index = PageIndex(page);
    if (index < 0) {
        core::Log::Warning("toolkit: controller \"" + controllerName + "\" of \"" + component.name() +
                           "\" has no page \"" + std::string(page) + "\"");
        return;
    }
    SetSelectedIndex(index);
}

}  // namespace engine::toolkit
