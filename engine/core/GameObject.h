#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine::core {

class Behaviour;
class Scene;

// An object of a scene: a name, a tag, a layer, an active flag, a transform (plain or rect),
// components and ordered children. The scene owns its root objects; an object owns its children
// and its components.
class GameObject final : public Object {
    struct CreateKey {
    private:
        CreateKey() = default;
        friend class GameObject;
    };

public:
    GameObject(CreateKey, std::string name, bool withRectTransform);
    ~GameObject() override;

    // A new, active object under parent, or a root of the active scene when parent is null.
    // Needs a running Application (std::logic_error otherwise).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    static GameObject& CreateWithRectTransform(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string value) { objectTag = std::move(value); }
    bool CompareTag(std::string_view value) const { return objectTag == value; }
    int layer() const { return objectLayer; }
    void SetLayer(int value) { objectLayer = value; }

    bool activeSelf() const { return active; }
    // Active itself, under active parents, in a loaded scene.
    bool activeInHierarchy() const { return activeInTree; }
    void SetActive(bool value);

    Transform& transform() const;
    Scene& scene() const;

    // Adding a Transform kind swaps the object's transform for it (keeping its placement and
    // children) unless the object already has one of that kind, which is then returned.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls visit with each component of type T in order, without gathering them first.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const;
    // Depth first from this object; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Calls the method registered under that name on every behaviour of this object; true when
    // at least one had it.
    bool SendMessage(std::string_view method);
    bool SendMessage(std::string_view method, std::string_view argument);

    // Searches the active objects of the loaded scenes (the kept-across-loads one included).
    // A name with '/' is a path from a root object: "Canvas/Panel/Button".
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Where the searches above find this object: the rank of its scene, then the sibling index of each
    // object from its root down to it. Compared as sequences, the paths give the order of the searches
    // (scene by scene, depth first, parents first, siblings in order).
    std::vector<std::size_t> VisitPath() const;
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    friend class Application;
    friend class Object;
    friend class Scene;
    friend class Scenes;
    friend class Templates;
    friend class Transform;

    using Visitor = std::function<bool(GameObject&)>;

    static GameObject& CreateObject(std::string name, Transform* parent, bool withRectTransform);
    static std::unique_ptr<Transform> MakeTransform(GameObject& object, bool withRectTransform);
    // Depth first, parents first; stops and returns true as soon as visit does.
    bool VisitTree(const Visitor& visit, bool includeInactive) const;
    static bool VisitLoaded(const Visitor& visit, bool includeInactive);

    // The transform comes first and is a Transform or a RectTransform (final), so a type that is neither
    // a base nor a kind of Transform can only be found after it: the casts start there.
    template <class T>
    static constexpr std::size_t FirstCandidate() {
        return std::is_base_of_v<T, Transform> || std::is_base_of_v<Transform, T> ? 0 : 1;
    }

    void AttachComponent(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    bool ComputeActive() const;
    void RefreshActivation();
    void CollectActivationChanges(std::vector<Ref<Behaviour>>& changed);
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    // Moves this object under newParent (or to the roots of scene) as the last sibling.
    void Reparent(GameObject* newParent, Scene* scene);
    void SetBuilding(bool value);
    void DestroyNow();
    void DestroyComponentNow(Component& component);
    void MarkDestroying();

    std::string objectName;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    bool active = true;
    bool activeInTree = false;
    bool destroying = false;
    // Set while a builder fills the object, so nothing wakes before the whole tree exists.
    bool building = false;
    Ref<GameObject> parentObject;
    Ref<Scene> rootScene;
    // The transform is always first.
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* existing = dynamic_cast<T*>(&transform())) return *existing;
    }
    GameObject* previous = std::exchange(Component::attaching, this);
    std::unique_ptr<T> component;
    try {
        component = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        Component::attaching = previous;
        throw;
    }
    Component::attaching = previous;
    T& result = *component;
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component));
    } else {
        AttachComponent(std::move(component));
    }
    return result;
}

template <class T>
T* GameObject::GetComponent() const {
    for (std::size_t i = FirstCandidate<T>(); i < components.size(); ++i)
        if (auto* match = dynamic_cast<T*>(components[i].get())) return match;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    ForEachComponent<T>([&found](T& match) { found.push_back(&match); });
    return found;
}

template <class T, class Visit>
void GameObject::ForEachComponent(Visit&& visit) const {
    for (std::size_t i = FirstCandidate<T>(); i < components.size(); ++i)
        if (auto* match = dynamic_cast<T*>(components[i].get())) visit(*match);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitTree([&found](GameObject& object) { return (found = object.GetComponent<T>()) != nullptr; }, includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitTree(
        [&found](GameObject& object) {
            for (T* match : object.GetComponents<T>()) found.push_back(match);
            return false;
        },
        includeInactive);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object; object = object->parentObject.Get()) {
        if (!includeInactive && !object->activeInTree) continue;
        if (T* match = object->GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    VisitLoaded([&found](GameObject& object) { return (found = object.GetComponent<T>()) != nullptr; },
                includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    VisitLoaded(
        [&found](GameObject& object) {
            for (T* match : object.GetComponents<T>()) found.push_back(match);
            return false;
        },
        includeInactive);
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}

template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject().GetComponents<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject().GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject().GetComponentInParent<T>(includeInactive);
}

}  // namespace engine::core
