#pragma once

#include <functional>
#include <utility>

#include "app/Dbg.h"
#include "app/ObjectPool.h"
#include "engine/core/GameObject.h"

// A pool of scene components whose objects are switched on when taken and off when given back.
// New items come from the owner's factory, set with Init before the first Get (typically an
// instance of a template object under the owner's container).
template <class T>
class ComponentPool : public ObjectPool<T> {
public:
    using Item = typename ObjectPool<T>::Item;
    using CreateDelegate = std::function<T*()>;

    ComponentPool() = default;

    void Init(CreateDelegate actionOnCreate) { createAction = std::move(actionOnCreate); }

    // Null, with an error, before Init.
    Item Get() override {
        if (!createAction) {
            Dbg::LogError("ComponentPool: Get before Init; the pool has no factory");
            return Item{};
        }
        Item element = ObjectPool<T>::Get();
        if (element) element->gameObject().SetActive(true);
        return element;
    }

    void Release(Item element) override {
        if (this->ReleaseToPool(element)) element->gameObject().SetActive(false);
    }
    // ignoreVisible leaves the item's object switched on.
    void Release(Item element, bool ignoreVisible) {
        if (ignoreVisible) {
            this->ReleaseToPool(element);
        } else {
            Release(element);
        }
    }

protected:
    Item Create() override { return createAction ? Item(createAction()) : Item{}; }

private:
    CreateDelegate createAction;
};
