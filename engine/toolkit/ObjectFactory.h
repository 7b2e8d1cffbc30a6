#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/toolkit/Component.h"

namespace engine::toolkit {

class Package;
struct ChildDescription;
struct ItemDescription;

// Builds objects from package items. A component item is built as the class registered for its address
// (one class per address, the last registration winning, also for packages added before), else as the
// kind its extension names; screen roots, nested children, list items and loader content all come
// through here. A component is built in this order: its children (their own hooks run first), its
// controllers, its transitions, the default pages of its controllers, the kind's set-up, and last the
// construction hook. What a hook throws (an index or cast error) leaves Build after the partly built
// object has been disposed.
class ObjectFactory {
public:
    using Creator = std::function<std::unique_ptr<Component>()>;

    static void Register(std::string address, Creator creator);
    template <std::derived_from<Component> T>
    static void Register(std::string address) {
        Register(std::move(address), [] { return std::make_unique<T>(); });
    }
    static void Unregister(std::string_view address);
    static void Clear();
    static bool IsRegistered(std::string_view address);

    static std::unique_ptr<Element> Build(const Package& package, const ItemDescription& item);

private:
    static std::unique_ptr<Component> MakeComponent(const Package& package, const ItemDescription& item);
    static void BuildComponent(Component& component, const Package& package, const ItemDescription& item);
    static std::unique_ptr<Element> BuildChild(const Package& package, const ChildDescription& child);
    static void ApplyChild(Element& element, const ChildDescription& child, const Package& package);
    static void Link(Component& component, const ItemDescription& item, const std::vector<Element*>& built);
};

}  // namespace engine::toolkit
