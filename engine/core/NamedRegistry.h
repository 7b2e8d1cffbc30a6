#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace engine::core {

// What the game finds by qualified name ("Namespace.Class", "Namespace.Class.Operation"): a
// factory, a binder, a static operation. T is the stored value (often a std::function); Tag keeps
// apart two registries of the same value type. Global() is built on first use, so registrations
// from static initialisers in any order are safe. Main thread only after start-up.
//
// Next to a class, at namespace scope:
//   using Factories = engine::core::NamedRegistry<std::function<std::unique_ptr<Base>()>, struct FactoriesTag>;
//   const Factories::Registration registerFoo{"GameMain.Foo", [] { return std::make_unique<Foo>(); }};
// Note that an object file in a static library holding nothing but such registrations is left
// out by the linker unless something else in it is used.
template <typename T, typename Tag = void>
class NamedRegistry {
public:
    static NamedRegistry& Global() {
        static NamedRegistry registry;
        return registry;
    }

    // A name already taken keeps its first value; the second registration is logged as an error.
    bool Register(std::string name, T value) {
        const auto [it, added] = entries.try_emplace(std::move(name), std::move(value));
        if (!added) Log::Error("NamedRegistry: \"" + it->first + "\" is already registered");
        return added;
    }

    // Null when nothing is registered under the name.
    const T* Find(std::string_view name) const {
        const auto it = entries.find(name);
        return it == entries.end() ? nullptr : &it->second;
    }

    // Registers in Global() when constructed; meant for namespace scope.
    class Registration {
    public:
        Registration(std::string name, T value) { Global().Register(std::move(name), std::move(value)); }
    };

private:
    std::map<std::string, T, std::less<>> entries;
};

}  // namespace engine::core
