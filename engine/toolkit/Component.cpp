/*
 * Keeps an ordered list of owned children and carries drawing, hits, resizing, controller pages
 * and disposal through to them. Additions, moves and changes reported by a child end in a stable
 * sort by sorting order, followed by OnChildrenChanged; drawing walks that list forwards and hit
 * testing walks it backwards. A resize becomes two deltas, which the helpers at the top turn into
 * a move and a growth for each child with relations. Removal goes through Release, whether the
 * caller takes the child back or the child disposes itself.
 */
#include "engine/toolkit/Component.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Gear.h"
#include "engine/toolkit/Transition.h"

namespace engine::toolkit {

namespace {

// How far each side of a child moves along one axis when its parent grows by delta.
struct AxisChange {
    // Empty means that no relation names this side, which differs from 0: a side tied to the
    // parent's left or top holds 0 and so stays where it is when the other side moves.
    std::optional<float> nearSide;  // left or top
    std::optional<float> farSide;   // right or bottom
    std::optional<float> centre;
    bool stretch = false;  // width or height follows
};

// Side 0 is the parent's left or top, which stays put, 1 its middle and 2 its right or bottom. For
// a delta of 20 they move by 0, 10 and 20.
float ParentSide(int side, float delta) { return side == 0 ? 0 : side == 1 ? delta / 2 : delta; }

// Merges one relation into the changes gathered so far, so a child's relations combine; when two
// name the same side of the child, the later one replaces the earlier.
void Collect(RelationType relation, float dw, float dh, AxisChange& horizontal, AxisChange& vertical) {
    switch (relation) {
        case RelationType::LeftLeft: horizontal.nearSide = ParentSide(0, dw); break;
        case RelationType::LeftCenter: horizontal.nearSide = ParentSide(1, dw); break;
        case RelationType::LeftRight: horizontal.nearSide = ParentSide(2, dw); break;
        case RelationType::CenterCenter: horizontal.centre = ParentSide(1, dw); break;
        case RelationType::RightLeft: horizontal.farSide = ParentSide(0, dw); break;
        case RelationType::RightCenter: horizontal.farSide = ParentSide(1, dw); break;
        case RelationType::RightRight: horizontal.farSide = ParentSide(2, dw); break;
        case RelationType::TopTop: vertical.nearSide = ParentSide(0, dh); break;
        case RelationType::TopMiddle: vertical.nearSide = ParentSide(1, dh); break;
        case RelationType::TopBottom: vertical.nearSide = ParentSide(2, dh); break;
        case RelationType::MiddleMiddle: vertical.centre = ParentSide(1, dh); break;
        case RelationType::BottomTop: vertical.farSide = ParentSide(0, dh); break;
        case RelationType::BottomMiddle: vertical.farSide = ParentSide(1, dh); break;
        case RelationType::BottomBottom: vertical.farSide = ParentSide(2, dh); break;
        case RelationType::Width: horizontal.stretch = true; break;
        case RelationType::Height: vertical.stretch = true; break;
    }
}

// The move of the child's position and the change of its length along one axis.
std::pair<float, float> Resolve(const AxisChange& change, float delta) {
    float move = 0, grow = change.stretch ? delta : 0;
    // Two tied sides fix both place and length, so stretch and centre are ignored. With the left
    // on the parent's centre, the right on its right and a delta of 20, the child moves by 10 and
    // grows by 10.
    if (change.nearSide && change.farSide) {
        move = *change.nearSide;
        grow = *change.farSide - *change.nearSide;
    } else if (change.nearSide) {
        move = *change.nearSide;
    } else if (change.farSide) {
        // The position is the near side, so growth is taken off the move to bring the far side
        // where it belongs. With stretch and a delta of 20 on both, the move is 0 and the growth
        // 20.
        move = *change.farSide - grow;
    } else if (change.centre) {
        // Half the growth goes to each side of the centre: with stretch and a delta of 20, the
        // centre moves by 10, the growth is 20 and the position stays.
        move = *change.centre - grow / 2;
    }
    return {move, grow};
}

}  // namespace

Component::Component() = default;

// Defined here because the header only declares Controller and Transition, and destroying their
// unique_ptrs needs the complete types.
Component::~Component() = default;

// Only builds the error; the caller throws it.
IndexError Component::OutOfRange(std::string_view what, int index, std::size_t count) const {
    return IndexError("toolkit: \"" + name() + "\" has no " + std::string(what) + " at index " + std::to_string(index) +
                      " (it has " + std::to_string(count) + ")");
}

Element& Component::GetChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw OutOfRange("child", index, children.size());
    return *children[static_cast<std::size_t>(index)];
}

Element* Component::GetChild(std::string_view childName) const {
    for (const auto& child : children)
        if (child->name() == childName) return child.get();
    return nullptr;
}

int Component::GetChildIndex(const Element& child) const {
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == &child) return static_cast<int>(i);
    return -1;
}

Element& Component::AddChild(std::unique_ptr<Element> child) { return AddChildAt(std::move(child), numChildren()); }

Element& Component::AddChildAt(std::unique_ptr<Element> child, int index) {
    if (!child) throw std::invalid_argument("toolkit: AddChild needs an object");
    if (index < 0 || index > numChildren()) throw OutOfRange("place", index, children.size());
    // Taken before the move below, which leaves the pointer empty. The index cannot serve to find
    // the child later, since Sort may put it elsewhere.
    Element& added = *child;
    children.insert(children.begin() + index, std::move(child));
    Sort();
    // The child is already in the list when it learns of its container, so code that runs as it
    // comes on stage can find it among its siblings.
    added.SetContainer(this);
    OnChildrenChanged();
    return added;
}

// Release only takes the child out of the list; clearing the container afterwards is what tells
// its subtree that it has left the stage. The child is not disposed and can be added again.
std::unique_ptr<Element> Component::RemoveChild(Element& child) {
    std::unique_ptr<Element> removed = Release(child);
    if (removed) removed->SetContainer(nullptr);
    return removed;
}

// Also reached from Element::Dispose, with a child already marked as disposed. The container
// handle is left to the caller, as the two paths clear it differently.
std::unique_ptr<Element> Component::Release(Element& held) {
    const int index = GetChildIndex(held);
    if (index < 0) return nullptr;
    std::unique_ptr<Element> removed = std::move(children[static_cast<std::size_t>(index)]);
    children.erase(children.begin() + index);
    OnChildrenChanged();
    return removed;
}

// Disposing a child that is not yet disposed takes it out through Release, which is what shrinks
// the list. Going from the back shifts no siblings.
void Component::RemoveChildren() {
    while (!children.empty()) children.back()->Dispose();
}

void Component::SetChildIndex(Element& child, int index) {
    const int current = GetChildIndex(child);
    if (current < 0) {
        core::Log::Warning("toolkit: SetChildIndex: \"" + child.name() + "\" is not a child of \"" + name() + "\"");
        return;
    }
    // The target is the index after the child has been taken out, hence the upper limit of count -
    // 1. Moving A to 2 in A B C D gives B C A D. The sort that follows may still move it when
    // sorting orders differ.
    const int target = std::clamp(index, 0, numChildren() - 1);
    std::unique_ptr<Element> moving = std::move(children[static_cast<std::size_t>(current)]);
    children.erase(children.begin() + current);
    children.insert(children.begin() + target, std::move(moving));
    Sort();
    OnChildrenChanged();
}

// Stability matters: children with equal orders keep the sequence they were inserted in, so it
// must not become a plain sort.
void Component::Sort() {
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a->sortingOrder() < b->sortingOrder(); });
}

// Called by a held object after a change of its size or sorting order. An object that names this
// component as its container but is not in the child list is ignored.
void Component::OnHeldChanged(Element& held) {
    if (GetChildIndex(held) < 0) return;
    Sort();
    OnChildrenChanged();
}

Controller& Component::GetControllerAt(int index) const {
    if (index < 0 || index >= numControllers()) throw OutOfRange("controller", index, controllers.size());
    return *controllers[static_cast<std::size_t>(index)];
}

Controller* Component::GetController(std::string_view controllerName) const {
    for (const auto& controller : controllers)
        if (controller->name() == controllerName) return controller.get();
    return nullptr;
}

// The starting page is stored without running any gears; ApplyController or ApplyAllControllers
// brings children to it. The returned reference survives later additions, because the vector holds
// pointers.
Controller& Component::AddController(std::string controllerName, std::vector<std::string> pages, int selected) {
    controllers.push_back(std::make_unique<Controller>(*this, std::move(controllerName), std::move(pages), selected));
    return *controllers.back();
}

Transition& Component::GetTransitionAt(int index) const {
    if (index < 0 || index >= numTransitions()) throw OutOfRange("transition", index, transitions.size());
    return *transitions[static_cast<std::size_t>(index)];
}

Transition* Component::GetTransition(std::string_view transitionName) const {
    for (const auto& transition : transitions)
        if (transition->name() == transitionName) return transition.get();
    return nullptr;
}

Transition& Component::AddTransition(const TransitionDescription& description) {
    transitions.push_back(std::make_unique<Transition>(*this, description));
    return *transitions.back();
}

// Gears are matched by the controller's address, not its name, so two controllers of the same name
// stay apart. Only direct children are looked at.
void Component::ApplyController(const Controller& controller) {
    for (const auto& child : children)
        for (const auto& gear : child->gears())
            if (gear->controller() == &controller) gear->Apply();
}

void Component::ApplyAllControllers() {
    for (const auto& controller : controllers) ApplyController(*controller);
}

void Component::ConstructExtension(const Package&, const ItemDescription&) {}

void Component::ConstructFromDescription(const ItemDescription&) {}

Element* Component::HitTestLocal(core::Vector2 local) {
    const bool inside = core::Rect{0, 0, width(), height()}.Contains(local);
    if (clipFlag && !inside) return nullptr;
    // From last to first, so the child drawn on top gets the hit. Children are tried even when the
    // point is outside the box, unless clip is set.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Element* hit = (*it)->HitTest(local)) return hit;
    return opaqueFlag && inside ? this : nullptr;
}

void Component::Draw(render::Renderer& renderer, const DrawState& state) const {
    if (clipFlag) {
        // The matrix in the state already includes this component's own place, so the box starts
        // at 0, 0. The push must be matched by the pop after the children, or the clip would stay
        // on for whatever is drawn next.
        const auto bounds = render::Quad::FromRect({0, 0, width(), height()})
                                .Transformed({state.matrix.a, state.matrix.b, state.matrix.c, state.matrix.d,
                                              state.matrix.tx, state.matrix.ty})
                                .Bounds();
        renderer.PushClip(bounds);
    }
    for (const auto& child : children) child->Render(renderer, state);
    if (clipFlag) renderer.PopClip();
}

void Component::OnSizeChanged(core::Vector2 previous) {
    if (!building) ApplyRelations(previous);
}

// Needs the size before the change, since only the difference counts. Moves are added to the
// child's present position, so a position set by code in between is kept as the new starting
// point.
void Component::ApplyRelations(core::Vector2 previous) {
    const float dw = width() - previous.x, dh = height() - previous.y;
    for (const auto& child : children) {
        if (child->relations().empty()) continue;
        AxisChange horizontal, vertical;
        for (RelationType relation : child->relations()) Collect(relation, dw, dh, horizontal, vertical);
        const auto [moveX, growX] = Resolve(horizontal, dw);
        const auto [moveY, growY] = Resolve(vertical, dh);
        child->SetPosition(child->position() + core::Vector2{moveX, moveY});
        // The new size comes back through OnHeldChanged, which sorts the list being walked here;
        // while the list is already in sorting order, the stable sort leaves it as it is. A child
        // that is itself a component then applies its own relations in turn.
        if (growX != 0 || growY != 0) child->SetSize(child->size() + core::Vector2{growX, growY});
    }
}

void Component::OnStageChanged() {
    for (const auto& transition : transitions) transition->OnOwnerStageChanged();
}

// Children are not handled here: MarkDisposed reaches them through VisitHeld right after this
// call.
void Component::OnDispose() {
    for (const auto& transition : transitions) transition->Cancel();
    for (const auto& controller : controllers) controller->onChanged.Clear();
}

void Component::VisitHeld(const std::function<void(Element&)>& visit) {
    // A visit may change the children (a disposal): walk a snapshot by handle.
    std::vector<core::Ref<Element>> snapshot;
    snapshot.reserve(children.size());
    for (const auto& child : children) snapshot.emplace_back(child.get());
    for (const auto& child : snapshot)
        if (Element* alive = child.Get()) visit(*alive);
}

}  // namespace engine::toolkit
