#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/toolkit/EventListener.h"

namespace engine::toolkit {

class Component;

// A named switch of a component with numbered (and optionally named) pages. Changing the page
// brings the component's children to the values their gears give for it, then runs onChanged,
// once per real change: setting the page that is already selected does nothing.
class Controller : public core::Object {
public:
    Controller(Component& owner, std::string name, std::vector<std::string> pages, int selected = 0);

    const std::string& name() const { return controllerName; }
    Component& owner() const { return component; }
    int pageCount() const { return static_cast<int>(pageNames.size()); }
    const std::vector<std::string>& pages() const { return pageNames; }
    // -1 when there is no page of that name.
    int PageIndex(std::string_view page) const;

    int selectedIndex() const { return selected; }
    // An index out of range is logged and changes nothing.
    void SetSelectedIndex(int index);
    const std::string& selectedPage() const { return pageNames[static_cast<std::size_t>(selected)]; }
    // An unknown page name is logged and changes nothing.
    void SetSelectedPage(std::string_view page);
    int previousIndex() const { return previous; }

    // The context's sender is the owning component and its data this controller.
    EventListener onChanged;

private:
    Component& component;
    std::string controllerName;
    std::vector<std::string> pageNames;
    int selected = 0;
    int previous = -1;
};

}  // namespace engine::toolkit
