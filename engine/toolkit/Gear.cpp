/*
 * Applies a controller's selected page to one property of a child. Construction captures the
 * property's current value through Read; each Apply then looks up the page and either sets the
 * hidden flag or passes a value to Write. A page without an entry falls back to the captured
 * value.
 */
#include "engine/toolkit/Gear.h"

#include <algorithm>

#include "engine/toolkit/Element.h"

namespace engine::toolkit {

// Read uses the owner and the description, so both must be declared before builtValue: members are
// initialised in declaration order.
Gear::Gear(Element& element, Controller& controller, GearDescription gearDescription)
    : owner(element), controllerRef(controller), description(std::move(gearDescription)), builtValue(Read()) {}

void Gear::Apply() {
    const Controller* controller = controllerRef.Get();
    // With the controller gone, the child stays as the last Apply left it.
    if (!controller) return;
    const int page = controller->selectedIndex();
    if (description.type == GearType::Display) {
        // With pages {0, 2}, page 1 hides the child and page 2 shows it. An empty list hides it on
        // every page.
        owner.gearHidden =
            std::find(description.pages.begin(), description.pages.end(), page) == description.pages.end();
        return;
    }
    const auto found = std::find_if(description.values.begin(), description.values.end(),
                                    [page](const GearDescription::PageValue& v) { return v.page == page; });
    Write(found == description.values.end() ? builtValue : found->value);
}

GearValue Gear::Read() const {
    switch (description.type) {
        case GearType::Position: return owner.position();
        case GearType::Size: return owner.size();
        case GearType::Alpha: return owner.alpha();
        case GearType::Rotation: return owner.rotation();
        case GearType::Grayed: return owner.grayed();
        case GearType::Touchable: return owner.touchable();
        case GearType::Text: return owner.text();
        case GearType::Icon: return owner.icon();
        case GearType::Color: return owner.color();
        case GearType::Display: break;
    }
    // A filler for display gears: Apply returns before it would use the built value.
    return true;
}

// The value must hold the alternative that belongs to the gear's type, since std::get throws
// std::bad_variant_access on a mismatch.
void Gear::Write(const GearValue& value) {
    switch (description.type) {
        case GearType::Position: owner.SetPosition(std::get<core::Vector2>(value)); break;
        case GearType::Size: owner.SetSize(std::get<core::Vector2>(value)); break;
        case GearType::Alpha: owner.SetAlpha(std::get<float>(value)); break;
        case GearType::Rotation: owner.SetRotation(std::get<float>(value)); break;
        case GearType::Grayed: owner.SetGrayed(std::get<bool>(value)); break;
        case GearType::Touchable: owner.SetTouchable(std::get<bool>(value)); break;
        case GearType::Text: owner.SetText(std::get<std::string>(value)); break;
        case GearType::Icon: owner.SetIcon(std::get<std::string>(value)); break;
        case GearType::Color: owner.SetColor(std::get<core::Color>(value)); break;
        case GearType::Display: break;
    }
}

}  // namespace engine::toolkit
