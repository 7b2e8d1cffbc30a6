#pragma once

#include <string>
#include <typeinfo>

#include "app/OptimizedBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The name of the object a SingletonBehaviour makes for itself: the class name without its
// namespace or template arguments ("TimerManager").
std::string SingletonObjectName(const std::type_info& type);

// A behaviour of which one instance per type T is recorded. The record is a weak handle: once the
// instance's object is destroyed (with its scene, say), the next Instance() makes a fresh one.
// T derives from SingletonBehaviour<T>; a T that overrides Awake calls this class's Awake.
template <class T>
class SingletonBehaviour : public OptimizedBehaviour {
public:
    // The recorded live instance, or a new one on a new root object named after T.
    static T& Instance();

protected:
    void Awake() override { Init(); }
    // Records this component when no live instance is recorded; a second one is left alone.
    virtual void Init() {
        if (!_instance) _instance = static_cast<T*>(this);
    }

private:
    static inline engine::core::Ref<T> _instance;
};

template <class T>
T& SingletonBehaviour<T>::Instance() {
    if (T* live = _instance.Get()) return *live;
    T& made = engine::core::GameObject::Create(SingletonObjectName(typeid(T))).AddComponent<T>();
    if (!_instance) _instance = &made;
    return *_instance;
}
