/*
 * Builds, links, activates, searches and tears down the tree of objects that scenes own.
 * CreateObject puts a new object under a parent or among a scene's roots and sets the matching
 * back link, parentObject or rootScene, which Siblings, scene and ComputeActive later follow.
 * Activation is cached in activeInTree and spread from the changed object downwards; the
 * behaviours are synced only once the flags of the whole branch are settled. Behaviours about to
 * run their own code are held as Ref and checked before each call, since that code may destroy
 * them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

namespace engine::core {

// The owner is handed over through Component::attaching, not as an argument. The earlier value is
// put back afterwards, so an object created while another component is being constructed does not
// disturb the outer attachment.
std::unique_ptr<Transform> GameObject::MakeTransform(GameObject& object, bool withRectTransform) {
    GameObject* previous = std::exchange(Component::attaching, &object);
    std::unique_ptr<Transform> made;
    if (withRectTransform)
        made = std::make_unique<RectTransform>();
    else
        made = std::make_unique<Transform>();
    Component::attaching = previous;
    return made;
}

GameObject::GameObject(CreateKey, std::string name, bool withRectTransform) : objectName(std::move(name)) {
    components.push_back(MakeTransform(*this, withRectTransform));
}

// Children go while this object's components still exist. The components then go last to first, so
// the transform in front outlives the others.
GameObject::~GameObject() {
    children.clear();
    while (!components.empty()) components.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return CreateObject(std::move(name), parent, false);
}

GameObject& GameObject::CreateWithRectTransform(std::string name, Transform* parent) {
    return CreateObject(std::move(name), parent, true);
}

GameObject& GameObject::CreateObject(std::string name, Transform* parent, bool withRectTransform) {
    auto owned = std::make_unique<GameObject>(CreateKey{}, std::move(name), withRectTransform);
    GameObject& object = *owned;
    if (parent) {
        GameObject& above = parent->gameObject();
        object.parentObject = above;
        above.children.push_back(std::move(owned));
    } else {
        Application* application = Application::Current();
        // The new object is still held by owned here, so the throw also frees it.
        if (!application) throw std::logic_error("GameObject::Create needs a running Application");
        Scene& scene = application->SceneForNewObjects();
        object.rootScene = scene;
        scene.roots.push_back(std::move(owned));
    }
    // Must follow the linking, because ComputeActive reads the parent or the scene. Under an
    // inactive parent the object starts with active true but activeInTree false.
    object.activeInTree = object.ComputeActive();
    return object;
}

Transform& GameObject::transform() const { return static_cast<Transform&>(*components.front()); }

// Only the topmost object keeps a rootScene, so a nested one has to climb its parents to find the
// scene.
Scene& GameObject::scene() const {
    const GameObject* top = this;
    while (const GameObject* above = top->parentObject.Get()) top = above;
    return *top->rootScene;
}

// Below an inactive parent only the own flag changes: activeInTree stays false and no behaviour is
// synced.
void GameObject::SetActive(bool value) {
    if (active == value) return;
    active = value;
    RefreshActivation();
}

// Looks just one level up and trusts the parent's cached activeInTree, so a parent's flag must be
// updated before its children's.
bool GameObject::ComputeActive() const {
    if (!active || destroying || building) return false;
    if (const GameObject* above = parentObject.Get()) return above->activeInTree;
    const Scene* owner = rootScene.Get();
    return owner && owner->isLoaded() && !owner->building;
}

// Works in two passes: first every flag in the branch is updated, then the behaviours are synced.
// A behaviour reacting to the change therefore never sees a half-updated branch.
void GameObject::RefreshActivation() {
    std::vector<Ref<Behaviour>> changed;
    CollectActivationChanges(changed);
    for (const Ref<Behaviour>& behaviour : changed)
        if (Behaviour* live = behaviour.Get()) live->SyncLifecycle();
}

void GameObject::CollectActivationChanges(std::vector<Ref<Behaviour>>& changed) {
    bool now = ComputeActive();
    // An unchanged flag ends the descent, as the children derive theirs from it. Switching off a
    // root thus skips the branch of a child that was already inactive.
    if (now == activeInTree) return;
    activeInTree = now;
    for (const auto& component : components)
        if (component->isBehaviour) changed.emplace_back(static_cast<Behaviour&>(*component));
    for (const auto& child : children) child->CollectActivationChanges(changed);
}

// The component is stored before its behaviour is synced, so code run by the sync can already find
// it on the object.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& attached = *component;
    components.push_back(std::move(component));
    auto* behaviour = dynamic_cast<Behaviour*>(&attached);
    if (!behaviour) return;
    if (Application* application = Application::Current()) application->RegisterBehaviour(*behaviour);
    behaviour->SyncLifecycle();
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    // The old transform is kept alive here because its local values are copied into the new one at
    // the end.
    std::unique_ptr<Component> previous = std::move(components.front());
    components.front() = std::move(replacement);
    // The new transform starts stale, but what lies below was placed in the old one.
    for (const auto& child : children) child->transform().PlacementChanged();
    transform().CopyLocalFrom(static_cast<const Transform&>(*previous));
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    if (GameObject* above = parentObject.Get()) return above->children;
    return rootScene->roots;
}

// Moves ownership and the back links, keeping just one of parentObject and rootScene set. scene is
// read only when newParent is null and must then be valid. activeInTree is left as it was until
// RefreshActivation runs.
void GameObject::Reparent(GameObject* newParent, Scene* scene) {
    auto& siblings = Siblings();
    auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& sibling) { return sibling.get() == this; });
    // Taking ownership before the erase keeps this object alive while it is between two lists.
    std::unique_ptr<GameObject> self = std::move(*found);
    siblings.erase(found);
    transform().PlacementChanged();
    if (newParent) {
        parentObject = *newParent;
        rootScene.Reset();
        newParent->children.push_back(std::move(self));
    } else {
        parentObject.Reset();
        rootScene = *scene;
        scene->roots.push_back(std::move(self));
    }
}

// While building is true ComputeActive holds the branch inactive; clearing it wakes the behaviours
// in one go.
void GameObject::SetBuilding(bool value) {
    building = value;
    RefreshActivation();
}

void GameObject::MarkDestroying() {
    destroying = true;
    for (const auto& child : children) child->MarkDestroying();
}

// The order matters: mark the branch, deactivate it, run the destroy callbacks, then unlink and
// free it. The marks come first so that a callback destroying an object of the same branch returns
// at once.
void GameObject::DestroyNow() {
    if (destroying) return;
    MarkDestroying();
    RefreshActivation();
    std::vector<Ref<Behaviour>> dying;
    // The branch has just been made inactive, so without includeInactive this visit would find
    // nothing.
    VisitTree(
        [&dying](GameObject& object) {
            for (Behaviour* behaviour : object.GetComponents<Behaviour>()) dying.emplace_back(*behaviour);
            return false;
        },
        true);
    for (const Ref<Behaviour>& behaviour : dying)
        if (Behaviour* live = behaviour.Get()) live->RunOnDestroy();
    // Looked up only after the callbacks, since they can change the sibling list.
    auto& siblings = Siblings();
    auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& sibling) { return sibling.get() == this; });
    if (found == siblings.end()) return;
    // Moved out first, so the destructors run when self leaves scope and the list is whole again.
    // Nothing may touch this object after that.
    std::unique_ptr<GameObject> self = std::move(*found);
    siblings.erase(found);
}

void GameObject::DestroyComponentNow(Component& component) {
    if (&component == components.front().get()) {
        Log::Error("A Transform cannot be removed from '" + objectName + "'; destroy the object instead");
        return;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        if (behaviour->destroyed) return;
        behaviour->destroyed = true;
        // The sync may run code that frees the behaviour, so RunOnDestroy is called only if it is
        // still there.
        Ref<Behaviour> watched(*behaviour);
        behaviour->SyncLifecycle();
        if (watched) behaviour->RunOnDestroy();
    }
    auto found = std::find_if(components.begin(), components.end(),
                              [&component](const auto& attached) { return attached.get() == &component; });
    if (found == components.end()) return;
    std::unique_ptr<Component> removed = std::move(*found);
    components.erase(found);
}

// An inactive object hides its whole branch unless includeInactive is set. Children are walked in
// place, so visit must not add or remove objects.
bool GameObject::VisitTree(const Visitor& visit, bool includeInactive) const {
    if (!includeInactive && !activeInTree) return false;
    if (visit(const_cast<GameObject&>(*this))) return true;
    for (const auto& child : children)
        if (child->VisitTree(visit, includeInactive)) return true;
    return false;
}

// Goes through the loaded scenes in list order and the persistent scene last; VisitPath has to
// rank scenes the same way.
bool GameObject::VisitLoaded(const Visitor& visit, bool includeInactive) {
    Application* application = Application::Current();
    if (!application) return false;
    auto visitScene = [&](const Scene& scene) {
        for (const auto& root : scene.roots)
            if (root->VisitTree(visit, includeInactive)) return true;
        return false;
    };
    for (const auto& scene : application->scenes)
        if (scene->isLoaded() && visitScene(*scene)) return true;
    return application->persistentScene && visitScene(*application->persistentScene);
}

// Indices are gathered from the object up and then reversed. The second child of the first root in
// the third scene collects 1, 0, 2 and returns {2, 0, 1}.
std::vector<std::size_t> GameObject::VisitPath() const {
    std::vector<std::size_t> path;
    const GameObject* top = this;
    for (const GameObject* at = this; at; at = at->parentObject.Get()) {
        const auto& siblings = at->Siblings();
        std::size_t index = 0;
        while (index < siblings.size() && siblings[index].get() != at) ++index;
        path.push_back(index);
        top = at;
    }
    std::size_t rank = 0;
    if (const Application* application = Application::Current()) {
        const auto& scenes = application->scenes;
        // A scene that is not in the list ends with rank scenes.size(), behind all listed ones, as
        // the persistent scene is visited last.
        const Scene* own = top->rootScene.Get();
        while (rank < scenes.size() && scenes[rank].get() != own) ++rank;
    }
    path.push_back(rank);
    std::reverse(path.begin(), path.end());
    return path;
}

bool GameObject::SendMessage(std::string_view method) { return SendMessage(method, {}); }

bool GameObject::SendMessage(std::string_view method, std::string_view argument) {
    bool received = false;
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* behaviour : GetComponents<Behaviour>()) receivers.emplace_back(*behaviour);
    // The call stands left of the ||, so every receiver still gets the message after one has
    // answered true.
    for (const Ref<Behaviour>& receiver : receivers)
        if (Behaviour* live = receiver.Get()) received = live->InvokeMethod(method, argument) || received;
    return received;
}

// "Canvas/Panel/Button" splits into "Canvas", matched here, and "Panel/Button", left to
// Transform::Find. With a leading '/' the first name must be a root; without it, an object at any
// depth can match. If the rest is missing or inactive below one match, the search goes on to the
// next.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    bool fromRoot = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (fromRoot) nameOrPath.remove_prefix(1);
    std::size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    GameObject* found = nullptr;
    VisitLoaded(
        [&](GameObject& object) {
            if (object.objectName != first || (fromRoot && object.parentObject)) return false;
            if (rest.empty()) {
                found = &object;
                return true;
            }
            Transform* below = object.transform().Find(rest);
            if (below && below->gameObject().activeInHierarchy()) found = &below->gameObject();
            return found != nullptr;
        },
        false);
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitLoaded(
        [&](GameObject& object) {
            if (object.objectTag == tag) found = &object;
            return found != nullptr;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    VisitLoaded(
        [&](GameObject& object) {
            if (object.objectTag == tag) found.push_back(&object);
            // Returning false keeps the walk going, so the matches come in visit order.
            return false;
        },
        false);
    return found;
}

}  // namespace engine::core
