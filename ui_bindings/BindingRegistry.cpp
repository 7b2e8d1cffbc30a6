/*
 * Looks up generated classes and binders by qualified name in global registries, calling Link
 * before each search so the generated registrations are present.
 */
#include "ui_bindings/BindingRegistry.h"

#include "ui_bindings/GeneratedBindings.h"

namespace UIBindings {

const BindingClass* BindingRegistry::FindClass(std::string_view qualifiedName) {
    GeneratedBindings::Link();
    return BindingClasses::Global().Find(qualifiedName);
}

const std::function<void()>* BindingRegistry::FindBinder(std::string_view qualifiedName) {
    GeneratedBindings::Link();
    return PackageBinders::Global().Find(qualifiedName);
}

// Comes straight from the generated code, without consulting either registry.
std::vector<std::string> BindingRegistry::Packages() { return GeneratedBindings::Packages(); }

}  // namespace UIBindings
