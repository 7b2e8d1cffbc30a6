#pragma once

#include <string>
#include <string_view>

#include "engine/toolkit/Component.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Transition.h"
#include "ui_bindings/BindError.h"

namespace UIBindings {

// What a generated construction hook binds its fields through: the element at an index of one group,
// checked for its kind. Anything missing or of another kind is a BindError naming the item's address.
class FieldBinder {
public:
    FieldBinder(const engine::toolkit::Component& component, std::string_view address);

    engine::toolkit::Controller& Controller(int index) const;
    engine::toolkit::Transition& Transition(int index) const;

    // `expected` names T in the error: the toolkit kind ("image") or the binding class ("UI_Lives").
    template <class T>
    T& Child(int index, std::string_view expected) const {
        engine::toolkit::Element& child = ChildAt(index, expected);
        if (auto* typed = dynamic_cast<T*>(&child)) return *typed;
        throw BindError(address, FieldGroup::Child, index, std::string(expected), child.TypeName());
    }

private:
    engine::toolkit::Element& ChildAt(int index, std::string_view expected) const;

    const engine::toolkit::Component& component;
    std::string address;
};

}  // namespace UIBindings
