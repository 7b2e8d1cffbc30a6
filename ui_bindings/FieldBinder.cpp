/*
 * Fetches a component's controllers, transitions and children by index, turning an index outside
 * the group's count into a BindError.
 */
#include "ui_bindings/FieldBinder.h"

namespace UIBindings {

// The component is kept by reference and must outlive the binder; the address is copied.
FieldBinder::FieldBinder(const engine::toolkit::Component& component, std::string_view address)
    : component(component), address(address) {}

engine::toolkit::Controller& FieldBinder::Controller(int index) const {
    // With two controllers, 0 and 1 pass while -1 and 2 throw.
    if (index < 0 || index >= component.numControllers())
        throw BindError(address, FieldGroup::Controller, index, "controller", "");
    return component.GetControllerAt(index);
}

engine::toolkit::Transition& FieldBinder::Transition(int index) const {
    if (index < 0 || index >= component.numTransitions())
        throw BindError(address, FieldGroup::Transition, index, "transition", "");
    return component.GetTransitionAt(index);
}

// Checks only the range; Child casts the result and reports a mismatched type.
engine::toolkit::Element& FieldBinder::ChildAt(int index, std::string_view expected) const {
    if (index < 0 || index >= component.numChildren())
        throw BindError(address, FieldGroup::Child, index, std::string(expected), "");
    return component.GetChildAt(index);
}

}  // namespace UIBindings
