/*
 * Forwards a component's identity queries to its owning object and produces a readable type name.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine::core {

GameObject* Component::attaching = nullptr;

// Picks up the object being attached from the static, which therefore has to be set before
// construction starts.
Component::Component() : owner(attaching) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }

const std::string& Component::name() const { return owner->name(); }

const std::string& Component::tag() const { return owner->tag(); }

bool Component::CompareTag(std::string_view value) const { return owner->CompareTag(value); }

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free; on failure the raw name is used.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace engine::core
