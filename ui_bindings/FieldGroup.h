#pragma once

#include <string_view>

namespace UIBindings {

// The three kinds of element a binding class holds, bound in this order, each counted from index 0.
enum class FieldGroup { Controller, Child, Transition };

constexpr std::string_view GroupName(FieldGroup group) {
    switch (group) {
        case FieldGroup::Controller: return "controller";
        case FieldGroup::Child: return "child";
        case FieldGroup::Transition: return "transition";
    }
    return "element";
}

}  // namespace UIBindings
