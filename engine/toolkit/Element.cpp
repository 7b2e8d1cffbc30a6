/*
 * Carries the state that toolkit objects share, along with their coordinate spaces, stage
 * tracking, hit testing, drawing and disposal. Each object keeps a handle to its container, and
 * the climb along those handles yields the root and the combined matrices. Drawing and hits go the
 * other way: Render and HitTest do the common checks and the change of space, then call the
 * virtual Draw or HitTestLocal. Disposal marks the whole subtree first, then detaches the top
 * object and hands its memory to the root.
 */
#include "engine/toolkit/Element.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/toolkit/ColorFilter.h"
#include "engine/toolkit/Component.h"
#include "engine/toolkit/Gear.h"
#include "engine/toolkit/Group.h"
#include "engine/toolkit/Root.h"

namespace engine::toolkit {

namespace {

// The demangler allocates with malloc, so the result is released with std::free. When it fails,
// the raw name is returned.
std::string Demangled(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

constexpr core::Matrix2D Translation(core::Vector2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }

}  // namespace

// Grey comes first, then the filter, then the inherited alpha, so a filter can still colour a
// greyed object. Grayed white becomes 0.65 in each channel, and pure red 0.299 * 0.65, about 0.19.
core::Color DrawState::Tint(core::Color color) const {
    core::Color tint = color;
    if (grayed) {
        // Sprites can only be tinted, so grey is drawn as a darker, desaturated tint.
        const float luminance = (0.299f * tint.r + 0.587f * tint.g + 0.114f * tint.b) * 0.65f;
        tint = {luminance, luminance, luminance, tint.a};
    }
    if (filter) tint = filter->Apply(tint);
    tint.a *= alpha;
    return tint;
}

Element::Element() = default;

Element::~Element() = default;

void Element::SetPosition(core::Vector2 value) { place = value; }

void Element::SetSize(core::Vector2 value) {
    const core::Vector2 next{std::max(0.0f, value.x), std::max(0.0f, value.y)};
    if (next == boxSize) return;
    const core::Vector2 previous = boxSize;
    boxSize = next;
    // The object adapts to its new size before its holder hears of it, so the holder sees the
    // finished state. An unchanged size returned above, which also ends chains of resizes that
    // settle.
    OnSizeChanged(previous);
    if (Element* holder = container()) holder->OnHeldChanged(*this);
}

void Element::SetPivot(core::Vector2 value, bool asAnchor) {
    pivotValue = value;
    anchored = asAnchor;
}

void Element::SetSortingOrder(int value) {
    if (order == value) return;
    order = value;
    if (Element* holder = container()) holder->OnHeldChanged(*this);
}

void Element::SetAlpha(float value) { alphaValue = std::clamp(value, 0.0f, 1.0f); }

// The static cast is sound because SetGroup takes a Group. A disposed group reads as null and so
// no longer hides its members.
Group* Element::group() const { return static_cast<Group*>(groupRef.Get()); }

void Element::SetGroup(Group* value) { groupRef = static_cast<Element*>(value); }

bool Element::IsShown() const {
    if (!visibleFlag || gearHidden || disposed) return false;
    const Group* owner = group();
    return !owner || owner->IsShown();
}

Component* Element::parent() const { return dynamic_cast<Component*>(container()); }

// Climbs to the outermost holder; a tree whose top is not a Root gives null and counts as off
// stage.
Root* Element::root() const {
    const Element* top = this;
    while (const Element* holder = top->container()) top = holder;
    return dynamic_cast<Root*>(const_cast<Element*>(top));
}

// Marking comes first, so nothing reached from here on sees a live object. A free object is only
// marked, as its memory belongs to whoever made it.
void Element::Dispose() {
    if (disposed) return;
    MarkDisposed();
    Element* holder = container();
    if (!holder) return;
    std::unique_ptr<Element> released = holder->Release(*this);
    // Reset directly and not through SetContainer, so a disposal runs no OnStageChanged.
    containerRef.Reset();
    Discard(std::move(released));
}

void Element::Discard(std::unique_ptr<Element> element) {
    if (!element) return;
    // For an object that came from Dispose this returns at once; others are marked here.
    element->Dispose();
    // Without a root no frame runs handlers, so nothing can still be using it.
    if (Root* current = Root::Current()) current->Bury(std::move(element));
}

// The flag is set before anything else runs, so a nested Dispose returns early. Held objects are
// marked but not released: they stay with their holder and are freed along with it.
void Element::MarkDisposed() {
    disposed = true;
    onClick.Clear();
    onTouchBegin.Clear();
    onTouchEnd.Clear();
    OnDispose();
    VisitHeld([](Element& held) {
        if (!held.disposed) held.MarkDisposed();
    });
    // Handles, and the tweens that target this object, read it as gone from now on.
    Invalidate();
}

std::unique_ptr<Element> Element::Release(Element&) { return nullptr; }

void Element::StartTicking() {
    if (Root* shownUnder = root()) shownUnder->AddTicker(*this);
}

void Element::SetContainer(Element* holder) {
    containerRef = holder;
    NotifyStageTree();
}

void Element::NotifyStageTree() {
    const bool now = onStage();
    // Compares with the last state reported, so moving between two containers on stage notifies
    // nobody, and an unchanged object ends the walk for its subtree.
    if (now == wasOnStage) return;
    wasOnStage = now;
    OnStageChanged();
    VisitHeld([](Element& held) { held.NotifyStageTree(); });
}

core::Matrix2D Element::LocalToContainerMatrix() const {
    const core::Vector2 pivotPoint{pivotValue.x * boxSize.x, pivotValue.y * boxSize.y};
    const core::Vector2 origin = anchored ? place : place + pivotPoint;
    // The pivot is moved to 0, the box is scaled and turned, then placed at origin. With size 100
    // by 40, pivot 0.5, 0.5 and position 10, 20, origin is 60, 40 and the unscaled corner lands at
    // 10, 20. As an anchor, origin is 10, 20 and the corner lands at -40, 0.
    core::Matrix2D matrix = core::Matrix2D::TRS(origin, rotationValue, scaleValue) * Translation(-pivotPoint);
    if (const Element* holder = container()) matrix = Translation(-holder->ContentOffset()) * matrix;
    return matrix;
}

core::Matrix2D Element::LocalToGlobalMatrix() const {
    const Element* holder = container();
    return holder ? holder->LocalToGlobalMatrix() * LocalToContainerMatrix() : LocalToContainerMatrix();
}

core::Matrix2D Element::LocalToRootMatrix() const {
    // Stops below the root's own matrix, which LocalToGlobalMatrix includes.
    if (dynamic_cast<const Root*>(this)) return core::Matrix2D::Identity();
    const Element* holder = container();
    return holder ? holder->LocalToRootMatrix() * LocalToContainerMatrix() : LocalToContainerMatrix();
}

core::Vector2 Element::GlobalToLocal(core::Vector2 point) const {
    return LocalToGlobalMatrix().Inverse().MultiplyPoint(point);
}

core::Vector2 Element::RootToLocal(core::Vector2 point) const {
    return LocalToRootMatrix().Inverse().MultiplyPoint(point);
}

core::Vector2 Element::TransformPoint(core::Vector2 point, const Element& target) const {
    return target.GlobalToLocal(LocalToGlobal(point));
}

void Element::AddRelation(RelationType relation) {
    if (std::find(relationList.begin(), relationList.end(), relation) == relationList.end())
        relationList.push_back(relation);
}

void Element::RemoveRelation(RelationType relation) { std::erase(relationList, relation); }

void Element::AddGear(std::unique_ptr<Gear> gear) {
    if (gear) gearList.push_back(std::move(gear));
}

std::string Element::TypeName() const { return Demangled(typeid(*this).name()); }

std::string Element::CastMessage(const std::type_info& expected) const {
    return "toolkit: \"" + objectName + "\" is a " + TypeName() + ", not a " + Demangled(expected.name());
}

// The point is taken back through this object's matrix, so subclasses test against an upright,
// unscaled box.
Element* Element::HitTest(core::Vector2 pointInContainer) {
    if (!touchableFlag || !IsShown()) return nullptr;
    const core::Vector2 local = LocalToContainerMatrix().Inverse().MultiplyPoint(pointInContainer);
    return HitTestLocal(local);
}

Element* Element::HitTestLocal(core::Vector2 local) {
    return core::Rect{0, 0, boxSize.x, boxSize.y}.Contains(local) ? this : nullptr;
}

bool Element::IsAncestorOf(const Element& other) const {
    for (const Element* holder = other.container(); holder; holder = holder->container())
        if (holder == this) return true;
    return false;
}

void Element::Render(render::Renderer& renderer, const DrawState& containerState) const {
    if (!IsShown() || alphaValue <= 0) return;
    // A copy, so changes reach only this object and what it holds, not its siblings. Alpha
    // multiplies down the tree: 0.5 inside 0.5 draws at 0.25. Grey, once set above, cannot be
    // undone below.
    DrawState state = containerState;
    state.matrix = containerState.matrix * LocalToContainerMatrix();
    state.alpha *= alphaValue;
    state.grayed = state.grayed || grayedFlag;
    // The object's own colour filter replaces the inherited one; the two are not combined. A
    // filter of another kind leaves the inherited one in force.
    if (const auto* colorFilter = dynamic_cast<const ColorFilter*>(filterValue.get())) state.filter = colorFilter;
    Draw(renderer, state);
}

}  // namespace engine::toolkit
