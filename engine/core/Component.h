#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::core {

class GameObject;
class Transform;

// Anything attached to a GameObject. Made only through GameObject::AddComponent, which attaches it
// before its constructor runs, so gameObject() is valid from the constructor on.
// The lookup templates below are defined in GameObject.h.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The type's readable name, for logs.
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component();

    // Set by Behaviour: the object's lifecycle walks ask it of every component, cheaper than a cast.
    bool isBehaviour = false;

private:
    friend class GameObject;

    // The object that AddComponent is attaching to while the component is constructed.
    static GameObject* attaching;

    Ref<GameObject> owner;
};

}  // namespace engine::core
