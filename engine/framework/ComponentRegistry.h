#pragma once

#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"

namespace engine::framework {

class FrameworkComponent;

// The framework's components by type. Each registers when it wakes; a second live component of a
// type already registered is refused with an error and the first stays. Lookup by a type finds the
// component of exactly that type, else the first registered one derived from it (a slot such as
// ResourceComponent is filled by the game's subclass). Entries of destroyed components read as
// absent. Main thread only.
class ComponentRegistry {
public:
    static bool Register(FrameworkComponent& component);
    // Only the registered component itself leaves its entry.
    static void Unregister(const FrameworkComponent& component);

    template <class T>
    static T* GetComponent() {
        if (auto* exact = dynamic_cast<T*>(FindExact(typeid(T)))) return exact;
        for (FrameworkComponent* component : Live())
            if (auto* match = dynamic_cast<T*>(component)) return match;
        return nullptr;
    }

private:
    struct Entry {
        std::type_index type;
        core::Ref<FrameworkComponent> component;
    };

    static std::vector<Entry>& Entries();
    static FrameworkComponent* FindExact(std::type_index type);
    // The live components in registration order; dead entries are dropped on the way.
    static std::vector<FrameworkComponent*> Live();
};

}  // namespace engine::framework
