#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Affine.h"
#include "engine/toolkit/CastError.h"
#include "engine/toolkit/DescriptionKinds.h"
#include "engine/toolkit/EventListener.h"

namespace engine::render {
class Renderer;
}

namespace engine::toolkit {

class ColorFilter;
class Component;
class Filter;
class Gear;
class Group;
class Root;

// Where an object's local space lands while it is drawn, and what its containers pass down.
struct DrawState {
    core::Matrix2D matrix;  // local to the design space
    float alpha = 1;
    bool grayed = false;
    const ColorFilter* filter = nullptr;  // the nearest colour filter above, if any

    // A colour as it is drawn: alpha, grey and filter applied.
    core::Color Tint(core::Color color) const;
    render::Affine Placement() const { return {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty}; }
};

// The base of every toolkit object. Coordinates are design units, origin at the top left, y down;
// the position is the top-left corner of the box, or the pivot itself when the pivot is an anchor.
// Scale and rotation (degrees, clockwise) turn about the pivot, given as a fraction of the size.
//
// Objects are owned by the component (or loader) holding them; a free object is owned by whoever
// made it. Everything else holds a core::Ref, which reads null from the moment the object is
// disposed. Dispose detaches the object at once and cancels its tweens, transitions and handlers
// without calling back; its memory goes at the end of the frame, so a handler may close its own screen.
class Element : public core::Object {
public:
    Element();
    ~Element() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }
    // Any value; the designer's data arrives as a std::string, double, bool or nlohmann::json.
    std::any data;

    core::Vector2 position() const { return place; }
    float x() const { return place.x; }
    float y() const { return place.y; }
    void SetPosition(core::Vector2 value);
    void SetPosition(float xValue, float yValue) { SetPosition({xValue, yValue}); }
    void SetX(float value) { SetPosition({value, place.y}); }
    void SetY(float value) { SetPosition({place.x, value}); }

    core::Vector2 size() const { return boxSize; }
    float width() const { return boxSize.x; }
    float height() const { return boxSize.y; }
    // Negative sizes are taken as 0.
    void SetSize(core::Vector2 value);
    void SetSize(float widthValue, float heightValue) { SetSize({widthValue, heightValue}); }
    void SetWidth(float value) { SetSize({value, boxSize.y}); }
    void SetHeight(float value) { SetSize({boxSize.x, value}); }

    core::Vector2 scale() const { return scaleValue; }
    void SetScale(core::Vector2 value) { scaleValue = value; }
    void SetScale(float sx, float sy) { scaleValue = {sx, sy}; }
    float rotation() const { return rotationValue; }
    void SetRotation(float degrees) { rotationValue = degrees; }
    core::Vector2 pivot() const { return pivotValue; }
    bool pivotAsAnchor() const { return anchored; }
    void SetPivot(core::Vector2 value, bool asAnchor = false);

    // Higher orders are drawn above and hit first; equal orders keep their order among siblings.
    int sortingOrder() const { return order; }
    void SetSortingOrder(int value);

    bool visible() const { return visibleFlag; }
    void SetVisible(bool value) { visibleFlag = value; }
    bool touchable() const { return touchableFlag; }
    void SetTouchable(bool value) { touchableFlag = value; }
    bool grayed() const { return grayedFlag; }
    void SetGrayed(bool value) { grayedFlag = value; }
    float alpha() const { return alphaValue; }
    // Kept within 0 to 1.
    void SetAlpha(float value);
    // Kept for callers that set it; every object is drawn the same way.
    bool batching() const { return batchingFlag; }
    void SetBatching(bool value) { batchingFlag = value; }

    const std::shared_ptr<Filter>& filter() const { return filterValue; }
    void SetFilter(std::shared_ptr<Filter> value) { filterValue = std::move(value); }

    // A hidden group hides its members.
    Group* group() const;
    void SetGroup(Group* value);
    // Visible, not hidden by a display gear, in a group that shows.
    bool IsShown() const;

    // Text, icon and colour as gears, transitions and screens put them into any object: a text
    // field's text, a button's or label's title; a loader's url, a button's or label's icon. Objects
    // without one ignore them.
    virtual std::string text() const { return {}; }
    virtual void SetText(std::string) {}
    virtual std::string icon() const { return {}; }
    virtual void SetIcon(std::string) {}
    virtual core::Color color() const { return core::Color::White(); }
    virtual void SetColor(core::Color) {}

    EventListener onClick;
    EventListener onTouchBegin;
    EventListener onTouchEnd;

    // The component holding this object; null for a loader's content and for a free object.
    Component* parent() const;
    // The component or loader holding this object.
    Element* container() const { return containerRef.Get(); }
    // The root this object is shown under, or null.
    Root* root() const;
    bool onStage() const { return root() != nullptr; }
    // The address of the package item it was built from; empty for an object made in code.
    const std::string& resourceUrl() const { return url; }

    void Dispose();
    bool isDisposed() const { return disposed; }

    // Local space into the container's space (its scroll included), into the root, into the design
    // space (global).
    core::Matrix2D LocalToContainerMatrix() const;
    core::Matrix2D LocalToGlobalMatrix() const;
    core::Matrix2D LocalToRootMatrix() const;
    core::Vector2 LocalToGlobal(core::Vector2 point) const { return LocalToGlobalMatrix().MultiplyPoint(point); }
    core::Vector2 GlobalToLocal(core::Vector2 point) const;
    core::Vector2 LocalToRoot(core::Vector2 point) const { return LocalToRootMatrix().MultiplyPoint(point); }
    core::Vector2 RootToLocal(core::Vector2 point) const;
    // A point of this object's space in the space of target.
    core::Vector2 TransformPoint(core::Vector2 point, const Element& target) const;

    // Sides of this object that follow its parent's when the parent is resized.
    const std::vector<RelationType>& relations() const { return relationList; }
    void AddRelation(RelationType relation);
    void RemoveRelation(RelationType relation);

    void AddGear(std::unique_ptr<Gear> gear);
    const std::vector<std::unique_ptr<Gear>>& gears() const { return gearList; }

    // This object as T; a CastError names T when it is not one.
    template <class T>
    T& As() {
        if constexpr (std::is_base_of_v<T, Element>) {
            return *this;
        } else {
            if (auto* cast = dynamic_cast<T*>(this)) return *cast;
            throw CastError(CastMessage(typeid(T)));
        }
    }
    template <class T>
    const T& As() const {
        if constexpr (std::is_base_of_v<T, Element>) {
            return *this;
        } else {
            if (auto* cast = dynamic_cast<const T*>(this)) return *cast;
            throw CastError(CastMessage(typeid(T)));
        }
    }
    // The readable name of this object's class.
    std::string TypeName() const;

    // The top-most object under a point of the container's space, this one or one inside it; null
    // when the point misses, or when this object is hidden, untouchable or disposed.
    Element* HitTest(core::Vector2 pointInContainer);
    bool IsAncestorOf(const Element& other) const;

    // Draws this object and what it holds under the container's state.
    void Render(render::Renderer& renderer, const DrawState& containerState) const;

protected:
    // The point is in this object's local space and inside whatever clips it.
    virtual Element* HitTestLocal(core::Vector2 local);
    // `state` places the object's local space.
    virtual void Draw(render::Renderer&, const DrawState&) const {}
    // After the size changed from the one given.
    virtual void OnSizeChanged(core::Vector2) {}
    // The object came under the root or left it.
    virtual void OnStageChanged() {}
    // Disposes what the object holds: children, content, tweens; called once.
    virtual void OnDispose() {}
    // Hands over a held object (a child, a loader's content); null when it is not held here.
    virtual std::unique_ptr<Element> Release(Element& held);
    // Every object held here: children, a loader's content, a list's pool.
    virtual void VisitHeld(const std::function<void(Element&)>&) {}
    // The offset of the content under the object's box: a list's scroll.
    virtual core::Vector2 ContentOffset() const { return {}; }
    // A held object changed its size or sorting order.
    virtual void OnHeldChanged(Element&) {}
    // Disposes an object held by nobody else and frees it at the end of the frame.
    static void Discard(std::unique_ptr<Element> element);
    // Runs once a frame, at the tweens, after StartTicking while it answers true and is on stage.
    virtual bool Tick() { return false; }
    void StartTicking();

    // Steps of the events as they bubble through this object, before its listeners run.
    virtual void OnTouchBegin(EventContext&) {}
    virtual void OnTouchEnd(EventContext&) {}
    virtual void OnClick(EventContext&) {}

private:
    friend class Component;
    friend class Gear;
    friend class Loader;
    friend class ObjectFactory;
    friend class Root;

    // Attaches or detaches (null) this object; tells the subtree when it comes on or goes off stage.
    void SetContainer(Element* holder);

    std::string CastMessage(const std::type_info& expected) const;
    void MarkDisposed();
    void NotifyStageTree();

    std::string objectName;
    std::string url;
    core::Vector2 place;
    core::Vector2 boxSize;
    core::Vector2 scaleValue{1, 1};
    float rotationValue = 0;
    core::Vector2 pivotValue;
    bool anchored = false;
    int order = 0;
    bool visibleFlag = true;
    bool gearHidden = false;
    bool touchableFlag = true;
    bool grayedFlag = false;
    float alphaValue = 1;
    bool batchingFlag = false;
    bool disposed = false;
    bool wasOnStage = false;
    std::shared_ptr<Filter> filterValue;
    core::Ref<Element> groupRef;  // a Group
    core::Ref<Element> containerRef;
    std::vector<RelationType> relationList;
    std::vector<std::unique_ptr<Gear>> gearList;
};

}  // namespace engine::toolkit
