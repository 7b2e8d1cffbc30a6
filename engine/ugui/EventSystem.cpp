/*
 * Turns pointer and key events into handler calls on the objects under the pointer or holding the
 * selection. Process takes pointer events in order: a press is offered to the filter first, then
 * Press records it under its pointer id, Move updates that record, and Release works on a copy
 * already taken out of the map. Targets come from Hit, Nearest and the parent chain, and Send
 * makes the calls. One hovered object is shared by all pointers. Handlers may disable the system
 * or destroy objects in mid-call, so objects are held in refs and looked up again after calls.
 */
#include "engine/ugui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ugui/BeginDragHandler.h"
#include "engine/ugui/DragHandler.h"
#include "engine/ugui/EndDragHandler.h"
#include "engine/ugui/KeyInputHandler.h"
#include "engine/ugui/PointerClickHandler.h"
#include "engine/ugui/PointerDownHandler.h"
#include "engine/ugui/PointerEnterHandler.h"
#include "engine/ugui/PointerExitHandler.h"
#include "engine/ugui/PointerUpHandler.h"
#include "engine/ugui/Raycaster.h"
#include "engine/ugui/Screen.h"
#include "engine/ugui/Selectable.h"

namespace engine::ugui {

namespace {

std::vector<core::Ref<EventSystem>>& EnabledOrder() {
    static std::vector<core::Ref<EventSystem>> order;
    return order;
}

// Only behaviours can be switched off themselves; other components count as usable while their
// object is active.
bool Usable(const core::Component& component) {
    if (const auto* behaviour = dynamic_cast<const core::Behaviour*>(&component))
        return behaviour->isActiveAndEnabled();
    return component.gameObject().activeInHierarchy();
}

template <class Handler>
bool Handles(const core::GameObject& object) {
    for (core::Component* component : object.GetComponents<core::Component>())
        if (dynamic_cast<Handler*>(component) && Usable(*component)) return true;
    return false;
}

// The object itself or the nearest parent with a usable handler of that kind.
template <class Handler>
core::GameObject* Nearest(core::GameObject* from) {
    for (core::Transform* at = from ? &from->transform() : nullptr; at; at = at->parent())
        if (Handles<Handler>(at->gameObject())) return &at->gameObject();
    return nullptr;
}

// Calls every usable handler of that kind on the object; what one throws is logged.
template <class Handler, class Call>
void Send(core::GameObject* target, const char* event, Call call) {
    if (!target) return;
    // Refs are collected before the first call because a handler may destroy components or change
    // the list; each is checked again before its turn.
    std::vector<core::Ref<core::Component>> components;
    for (core::Component* component : target->GetComponents<core::Component>())
        if (dynamic_cast<Handler*>(component)) components.emplace_back(component);
    for (const auto& component : components) {
        core::Component* alive = component.Get();
        if (!alive || !Usable(*alive)) continue;
        try {
            call(*dynamic_cast<Handler*>(alive));
        } catch (const std::exception& error) {
            core::Log::Error(std::string("EventSystem: ") + event + " of " + alive->TypeName() + " on '" +
                             alive->name() + "' failed: " + error.what());
        }
    }
}

std::vector<core::GameObject*> Chain(core::GameObject* from) {
    std::vector<core::GameObject*> chain;
    for (core::Transform* at = from ? &from->transform() : nullptr; at; at = at->parent())
        chain.push_back(&at->gameObject());
    return chain;
}

}  // namespace

EventSystem::EventSystem() = default;

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    auto& order = EnabledOrder();
    std::erase_if(order, [](const core::Ref<EventSystem>& each) { return !each; });
    return order.empty() ? nullptr : order.back().Get();
}

EventSystem::PressFilter& EventSystem::Filter() {
    static PressFilter filter;
    return filter;
}

void EventSystem::SetPressTakenElsewhere(PressFilter filter) { Filter() = std::move(filter); }

void EventSystem::OnEnable() {
    auto& order = EnabledOrder();
    // Removing itself first means enabling again moves it to the end without a duplicate.
    std::erase_if(order, [this](const core::Ref<EventSystem>& each) { return !each || each.Get() == this; });
    order.emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase_if(EnabledOrder(), [this](const core::Ref<EventSystem>& each) { return !each || each.Get() == this; });
    // Presses in progress are dropped without a pointer-up or end-drag call; the selection is
    // kept.
    pointers.clear();
    claimed.clear();
    hovered.Reset();
}

void EventSystem::SetSelectedGameObject(core::GameObject* object) {
    // OnDeselect and OnSelect may ask for another selection; the flag turns that away so the pair
    // below stays matched.
    if (selecting) {
        core::Log::Warning("EventSystem: a selection change asked for while one is being made is ignored");
        return;
    }
    core::GameObject* previous = selected.Get();
    if (previous == object) return;
    selecting = true;
    selected = object;
    if (previous)
        for (Selectable* each : previous->GetComponents<Selectable>()) each->OnDeselect();
    if (object)
        for (Selectable* each : object->GetComponents<Selectable>()) each->OnSelect();
    selecting = false;
}

RaycastResult EventSystem::Hit(core::Vector2 point) const {
    std::vector<RaycastResult> hits = Raycaster::RaycastAll(point);
    return hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::Process(const input::Input& input) {
    for (const input::PointerEvent& event : input.PointerEvents()) {
        // Checked for every event because a handler may have disabled the system during the one
        // before.
        if (!isActiveAndEnabled()) return;
        const core::Vector2 point = Screen::FromDesign(event.position);
        const int id = event.pointerId;
        switch (event.phase) {
            case input::PointerPhase::Down:
                // The filter may be unset, hence the first test. A claimed id is ignored by later
                // moves until its release removes it.
                if (Filter() && Filter()(event))
                    claimed.insert(id);
                else
                    Press(id, point);
                break;
            case input::PointerPhase::Move:
                if (claimed.contains(id)) break;
                if (auto found = pointers.find(id); found != pointers.end()) {
                    // Worked on as a copy: a handler that disables the system empties the map,
                    // which would invalidate a reference into it. The copy goes back only if the
                    // entry is still there.
                    PointerEventData data = found->second;
                    Move(data, point);
                    if (auto still = pointers.find(id); still != pointers.end()) still->second = data;
                } else {
                    // A pointer without a recorded press only hovers, so this data is not kept.
                    PointerEventData data;
                    data.pointerId = id;
                    data.position = point;
                    data.pointerCurrentRaycast = Hit(point);
                    Hover(data);
                }
                break;
            case input::PointerPhase::Up:
                if (claimed.erase(id) > 0) break;
                if (auto found = pointers.find(id); found != pointers.end()) {
                    PointerEventData data = found->second;
                    pointers.erase(found);
                    Release(data, point);
                }
                break;
        }
    }
    core::GameObject* focus = selected.Get();
    if (!focus) return;
    for (const input::KeyEvent& key : input.KeyEvents()) {
        // Keys left in the batch are not sent on to a new selection made by an earlier key.
        if (!isActiveAndEnabled() || selected.Get() != focus) return;
        Send<KeyInputHandler>(focus, "OnKeyInput", [&key](KeyInputHandler& handler) { handler.OnKeyInput(key); });
    }
}

void EventSystem::Press(int pointerId, core::Vector2 point) {
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = point;
    data.pressPosition = point;
    data.pointerCurrentRaycast = Hit(point);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    Hover(data);
    core::GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();

    // Pressing outside the selected control clears the selection. This runs before OnPointerDown,
    // so a control may select itself there and keep it.
    if (Nearest<Selectable>(hit) != selected.Get()) SetSelectedGameObject(nullptr);
    core::GameObject* target = Nearest<PointerDownHandler>(hit);
    Send<PointerDownHandler>(target, "OnPointerDown",
                             [&data](PointerDownHandler& handler) { handler.OnPointerDown(data); });
    // Without a down handler, the click handler takes the press, so that Release can match it.
    if (!target) target = Nearest<PointerClickHandler>(hit);
    data.pointerPress = target;
    data.pointerDrag = Nearest<DragHandler>(hit);
    data.eligibleForClick = true;
    // A handler above may have disabled the system, which cleared the map; storing the press then
    // would leave it behind.
    if (isActiveAndEnabled()) pointers[pointerId] = data;
}

void EventSystem::Move(PointerEventData& data, core::Vector2 point) {
    data.delta = point - data.position;
    data.position = point;
    data.pointerCurrentRaycast = Hit(point);
    Hover(data);
    core::GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging && core::Vector2::Distance(point, data.pressPosition) > DragThreshold) {
        Send<BeginDragHandler>(drag, "OnBeginDrag", [&data](BeginDragHandler& handler) { handler.OnBeginDrag(data); });
        data.dragging = true;
        // A button inside a scrolling area: once the area's drag starts, the button gets its
        // pointer-up and loses the click. When one object takes both press and drag, the click
        // stays possible.
        if (core::GameObject* press = data.pointerPress.Get(); press && press != drag) {
            Send<PointerUpHandler>(press, "OnPointerUp",
                                   [&data](PointerUpHandler& handler) { handler.OnPointerUp(data); });
            data.pointerPress.Reset();
            data.eligibleForClick = false;
        }
    }
    // The move that starts the drag also sends its first OnDrag. The target is read again because
    // handlers above may have destroyed it.
    if (data.dragging && data.delta != core::Vector2{})
        Send<DragHandler>(data.pointerDrag.Get(), "OnDrag", [&data](DragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::Release(PointerEventData data, core::Vector2 point) {
    // A release at a new point counts as a last move, so a drag can still start or a hover change
    // here.
    if (point != data.position) Move(data, point);
    data.delta = {};
    core::GameObject* press = data.pointerPress.Get();
    Send<PointerUpHandler>(press, "OnPointerUp", [&data](PointerUpHandler& handler) { handler.OnPointerUp(data); });
    core::GameObject* clickHandler = Nearest<PointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get());
    // The click needs the release over the object that took the press: pressing one button and
    // releasing over another clicks neither.
    if (press && press == clickHandler && data.eligibleForClick)
        Send<PointerClickHandler>(press, "OnPointerClick",
                                  [&data](PointerClickHandler& handler) { handler.OnPointerClick(data); });
    if (data.dragging)
        Send<EndDragHandler>(data.pointerDrag.Get(), "OnEndDrag",
                             [&data](EndDragHandler& handler) { handler.OnEndDrag(data); });
}

void EventSystem::Hover(PointerEventData& data) {
    core::GameObject* now = data.pointerCurrentRaycast.gameObject.Get();
    data.pointerEnter = now;
    core::GameObject* before = hovered.Get();
    if (before == now) return;
    hovered = now;
    // Only the difference between the chains is told: going from A/B/C to A/B/D, C exits and D
    // enters, while A and B hear nothing.
    const std::vector<core::GameObject*> left = Chain(before);
    const std::vector<core::GameObject*> entered = Chain(now);
    const auto shared = [](const std::vector<core::GameObject*>& chain, core::GameObject* object) {
        return std::find(chain.begin(), chain.end(), object) != chain.end();
    };
    // Held as refs because an exit handler may destroy objects due for a later call.
    std::vector<core::Ref<core::GameObject>> exits, enters;
    for (core::GameObject* object : left)
        if (!shared(entered, object)) exits.emplace_back(object);
    for (core::GameObject* object : entered)
        if (!shared(left, object)) enters.emplace_back(object);
    for (const auto& object : exits)
        Send<PointerExitHandler>(object.Get(), "OnPointerExit",
                                 [&data](PointerExitHandler& handler) { handler.OnPointerExit(data); });
    for (const auto& object : enters)
        Send<PointerEnterHandler>(object.Get(), "OnPointerEnter",
                                  [&data](PointerEnterHandler& handler) { handler.OnPointerEnter(data); });
}

}  // namespace engine::ugui
