/*
 * Builds window parameters and words their type errors with readable type names.
 */
#include "app/UIFrameWork/WindowParameter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace UIFrameWork {

namespace {

std::string Readable(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace

WindowParameter::WindowParameter(std::string name, std::any content)
    : name(std::move(name)), content(std::move(content)) {}

WindowParameter::WindowParameter(std::any content) : WindowParameter(DefaultName, std::move(content)) {}

// Only builds the error; GetContent throws it. A float asked of a parameter "level" holding an int
// reads: WindowParameter "level": float asked, but it holds int.
WindowParameterTypeError WindowParameter::Mismatch(const std::type_info& wanted) const {
    const std::string held = content.has_value() ? Readable(content.type()) : std::string("nothing");
    return WindowParameterTypeError("WindowParameter \"" + name + "\": " + Readable(wanted) + " asked, but it holds " +
                                    held);
}

}  // namespace UIFrameWork
