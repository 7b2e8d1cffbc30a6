#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/toolkit/Element.h"
#include "engine/toolkit/IndexError.h"

namespace engine::toolkit {

class Controller;
class Package;
class Transition;
struct ItemDescription;
struct TransitionDescription;

// An object that holds children, controllers and transitions, in the order of its item's description:
// those orders are the binding indexes. Children are drawn in order, sorted by sorting order (stable),
// so the last one is on top. A component is hit over its box only when it is opaque; otherwise only
// through its children. With clip set, children show and are hit only inside its box.
class Component : public Element {
public:
    Component();
    ~Component() override;

    int numChildren() const { return static_cast<int>(children.size()); }
    // An IndexError names the index when there is no such child.
    Element& GetChildAt(int index) const;
    // The first child of that name; null when there is none.
    Element* GetChild(std::string_view name) const;
    // -1 when it is not a child of this component.
    int GetChildIndex(const Element& child) const;

    Element& AddChild(std::unique_ptr<Element> child);
    // At index (0 to numChildren; else an IndexError), before what stood there; sorting orders still rule.
    Element& AddChildAt(std::unique_ptr<Element> child, int index);
    template <class T>
    T& AddChild(std::unique_ptr<T> child) {
        return static_cast<T&>(AddChild(std::unique_ptr<Element>(std::move(child))));
    }
    // Hands the child over to the caller; null when it is not a child of this component.
    std::unique_ptr<Element> RemoveChild(Element& child);
    // Disposes every child.
    void RemoveChildren();
    void SetChildIndex(Element& child, int index);

    int numControllers() const { return static_cast<int>(controllers.size()); }
    Controller& GetControllerAt(int index) const;
    Controller* GetController(std::string_view name) const;
    Controller& AddController(std::string name, std::vector<std::string> pages, int selected = 0);

    int numTransitions() const { return static_cast<int>(transitions.size()); }
    Transition& GetTransitionAt(int index) const;
    Transition* GetTransition(std::string_view name) const;
    Transition& AddTransition(const TransitionDescription& description);

    bool opaque() const { return opaqueFlag; }
    void SetOpaque(bool value) { opaqueFlag = value; }
    bool clip() const { return clipFlag; }
    void SetClip(bool value) { clipFlag = value; }

    // Brings every child driven by the controller to the controller's page.
    void ApplyController(const Controller& controller);
    void ApplyAllControllers();

protected:
    // The kind's own set-up (button, label, progress bar), once children, controllers, transitions
    // and default pages are in place.
    virtual void ConstructExtension(const Package& package, const ItemDescription& description);
    // The construction hook: the last step of building the component from its package item. Classes
    // registered with the object factory bind their fields here, after calling the base.
    virtual void ConstructFromDescription(const ItemDescription& description);

    Element* HitTestLocal(core::Vector2 local) override;
    void Draw(render::Renderer& renderer, const DrawState& state) const override;
    void OnSizeChanged(core::Vector2 previous) override;
    void OnStageChanged() override;
    void OnDispose() override;
    std::unique_ptr<Element> Release(Element& held) override;
    void VisitHeld(const std::function<void(Element&)>& visit) override;
    void OnHeldChanged(Element& held) override;

    // After a child was added, removed or moved.
    virtual void OnChildrenChanged() {}
    // Moves children whose relations follow this component's size.
    void ApplyRelations(core::Vector2 previous);

private:
    friend class ObjectFactory;

    void Sort();
    IndexError OutOfRange(std::string_view what, int index, std::size_t count) const;

    std::vector<std::unique_ptr<Element>> children;
    std::vector<std::unique_ptr<Controller>> controllers;
    std::vector<std::unique_ptr<Transition>> transitions;
    bool opaqueFlag = true;
    bool clipFlag = false;
    // While the factory builds it, a resize moves no child by its relations.
    bool building = false;
};

}  // namespace engine::toolkit
