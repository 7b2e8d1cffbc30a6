/*
 * Demangles the type's name, or keeps the raw one on failure, and cuts template arguments before
 * the namespace, since they may hold "::" too: a::Pool<b::C> becomes a::Pool, then Pool.
 */
#include "app/SingletonBehaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string SingletonObjectName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    std::string name = status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
    name = name.substr(0, name.find('<'));
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}
