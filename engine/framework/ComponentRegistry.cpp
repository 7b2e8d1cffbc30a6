/*
 * Keeps one list of type and Ref pairs, in registration order, shared by all the static methods.
 * Register and Live first drop entries whose Ref no longer has a component, so the type of a
 * destroyed component can be registered again.
 */
#include "engine/framework/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/framework/FrameworkComponent.h"

namespace engine::framework {

std::vector<ComponentRegistry::Entry>& ComponentRegistry::Entries() {
    // Built on the first call, so it exists whenever a component needs it, whatever the order of
    // static initialization.
    static std::vector<Entry> entries;
    return entries;
}

bool ComponentRegistry::Register(FrameworkComponent& component) {
    std::vector<Entry>& entries = Entries();
    std::erase_if(entries, [](const Entry& entry) { return !entry.component; });
    // The run-time type is the key, so a subclass and its base count as two types and can both be
    // registered.
    const std::type_index type(typeid(component));
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.type == type; });
    if (it != entries.end()) {
        // Registering the same component again succeeds and keeps its place in the order.
        if (it->component == &component) return true;
        core::Log::Error("ComponentRegistry: a second " + component.TypeName() + " (on '" + component.name() +
                         "') is refused; the one on '" + it->component->name() + "' stays registered");
        return false;
    }
    entries.push_back({type, core::Ref<FrameworkComponent>(component)});
    return true;
}

void ComponentRegistry::Unregister(const FrameworkComponent& component) {
    std::erase_if(Entries(), [&](const Entry& entry) { return !entry.component || entry.component == &component; });
}

FrameworkComponent* ComponentRegistry::FindExact(std::type_index type) {
    // This walk does not prune, so it has to skip dead entries itself.
    for (const Entry& entry : Entries())
        if (entry.type == type && entry.component) return entry.component.Get();
    return nullptr;
}

std::vector<FrameworkComponent*> ComponentRegistry::Live() {
    std::vector<Entry>& entries = Entries();
    std::erase_if(entries, [](const Entry& entry) { return !entry.component; });
    std::vector<FrameworkComponent*> live;
    live.reserve(entries.size());
    for (const Entry& entry : entries) live.push_back(entry.component.Get());
    return live;
}

}  // namespace engine::framework
