#pragma once

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <type_traits>
#include <vector>

#include "app/Dbg.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/framework/IReference.h"

// A pool of reusable items of type T: the items handed out, in the order they were taken, and a
// stack of free ones (the last given back on top). Scene objects and components are handed out as
// weak handles (Ref<T>) and belong to their scene; plain items are made and owned by the pool and
// handed out as pointers that stay valid for the pool's life. Items are never destroyed by the pool.
template <class T>
class ObjectPool {
public:
    using Item = std::conditional_t<std::is_base_of_v<engine::core::Object, T>, engine::core::Ref<T>, T*>;
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
    virtual ~ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A free item (the most recently given back) or a new one; null when none can be made.
    virtual Item Get();
    // Gives back an item taken from this pool. One that is not out (never taken, or given back
    // already) is logged and left alone, so no item can reach two owners.
    virtual void Release(Item element) { ReleaseToPool(element); }
    // Gives back every item out, first taken first, each through Release.
    void ReleaseAll();

    int CountAll() const { return countAll; }
    int CountActive() const { return countAll - CountInactive(); }
    int CountInactive() const { return static_cast<int>(m_InactiveStack.size()); }

protected:
    // A new item; plain items are made with their constructor without arguments.
    virtual Item Create();
    // The release steps; false when the item was refused.
    bool ReleaseToPool(Item element);

private:
    std::list<Item> m_ActiveList;
    std::vector<Item> m_InactiveStack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    int countAll = 0;
    // The plain items this pool made.
    std::vector<std::unique_ptr<T>> owned;
};

template <class T>
typename ObjectPool<T>::Item ObjectPool<T>::Create() {
    if constexpr (std::is_base_of_v<engine::core::Object, T> || !std::is_default_constructible_v<T>) {
        Dbg::LogError("ObjectPool: items of this type come from a factory; this pool has none");
        return Item{};
    } else {
        owned.push_back(std::make_unique<T>());
        return owned.back().get();
    }
}

template <class T>
typename ObjectPool<T>::Item ObjectPool<T>::Get() {
    Item element{};
    // A free scene item may have gone with its scene meanwhile; such handles are dropped.
    while (!element && !m_InactiveStack.empty()) {
        element = m_InactiveStack.back();
        m_InactiveStack.pop_back();
    }
    if (!element) {
        element = Create();
        if (!element) return Item{};
        ++countAll;
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    m_ActiveList.push_back(element);
    return element;
}

template <class T>
bool ObjectPool<T>::ReleaseToPool(Item element) {
    auto found = element ? std::find(m_ActiveList.begin(), m_ActiveList.end(), element) : m_ActiveList.end();
    if (found == m_ActiveList.end()) {
        Dbg::LogError("Internal error. Trying to destroy object that is not in m_ActiveList.");
        return false;
    }
    m_ActiveList.erase(found);
    if (m_ActionOnRelease) m_ActionOnRelease(*element);
    m_InactiveStack.push_back(element);
    if constexpr (std::is_base_of_v<engine::framework::IReference, T>) element->Clear();
    return true;
}

template <class T>
void ObjectPool<T>::ReleaseAll() {
    const std::list<Item> taken = m_ActiveList;
    for (const Item& element : taken) Release(element);
}
