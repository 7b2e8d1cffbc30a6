#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NamedRegistry.h"
#include "engine/toolkit/Element.h"

namespace UIBindings {

// What the registry holds for a generated binding class "Package.UI_Item": its CreateInstance, and
// whether an object is of the class.
struct BindingClass {
    std::function<std::unique_ptr<engine::toolkit::Element>()> create;
    std::function<bool(const engine::toolkit::Element&)> isInstance;

    template <class T>
    static BindingClass Of() {
        return {[] { return std::unique_ptr<engine::toolkit::Element>(T::CreateInstance()); },
                [](const engine::toolkit::Element& element) { return dynamic_cast<const T*>(&element) != nullptr; }};
    }
};

using BindingClasses = engine::core::NamedRegistry<BindingClass, struct BindingClassesTag>;
// "Package.PackageBinder" to its BindAll.
using PackageBinders = engine::core::NamedRegistry<std::function<void()>, struct PackageBindersTag>;

// Lookup by qualified name of what the generator wrote. Going through here (rather than the registries
// alone) keeps the generated registrations linked into every program that looks them up.
class BindingRegistry {
public:
    // Null when no class of that name was generated.
    static const BindingClass* FindClass(std::string_view qualifiedName);
    static const std::function<void()>* FindBinder(std::string_view qualifiedName);
    // The packages whose classes this build holds, in the order the generator read them.
    static std::vector<std::string> Packages();
};

}  // namespace UIBindings
