/*
 * Connects the element tree to the frame loop: it scales the tree to the screen, routes presses
 * and typed text, runs tickers and draws. ProcessInput sends pointer events on to OnPress, pane
 * drags or OnRelease; these share the presses map, keyed by pointer id, and reach handlers through
 * Send. Handlers may dispose elements, so targets, focus and tickers are held as Refs, not plain
 * pointers. Disposed elements wait in the graveyard until the Draw stage.
 */
#include "engine/toolkit/Root.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/Renderer.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/ScrollPane.h"
#include "engine/toolkit/TextInput.h"

namespace engine::toolkit {

using core::FrameStage;

Root::Root() : previous(current), screen(render::Renderer::DesignSize) {
    SetName("Root");
    SetOpaque(false);
    current = this;
    wasOnStage = true;
    ApplyScale();

    application = core::Application::Current();
    if (application) {
        systemIds.push_back(application->AddFrameSystem(FrameStage::Input, [this] {
            if (const input::Input* input = input::Input::Current()) ProcessInput(*input);
        }));
        systemIds.push_back(application->AddFrameSystem(FrameStage::Tweens, [this] { RunTickers(); }));
        systemIds.push_back(application->AddFrameSystem(FrameStage::Draw, [this] { graveyard.clear(); }));
    } else {
        core::Log::Warning("toolkit: a root made without a running Application takes no input and never ticks");
    }
    layers = render::DrawLayers::Current();
    if (layers)
        layerId = layers->Add(render::DrawOrder::Toolkit, [this](render::Renderer& renderer) { DrawFrame(renderer); });
}

Root::~Root() {
    // The hooks are let go only where they were made: a finished Application took its systems along.
    if (application && core::Application::Current() == application)
        for (int id : systemIds) application->RemoveFrameSystem(id);
    if (layers && render::DrawLayers::Current() == layers) layers->Remove(layerId);
    if (current == this) current = previous;
}

void Root::SetContentScaleFactor(core::Vector2 design, MatchMode mode) {
    // Written as a negated test so that NaN is refused too; ApplyScale divides by these.
    if (!(design.x > 0) || !(design.y > 0)) {
        core::Log::Error("toolkit: a design size is above 0 both ways");
        return;
    }
    designSize = design;
    matchMode = mode;
    ApplyScale();
}

void Root::SetScreenSize(core::Vector2 value) {
    if (!(value.x > 0) || !(value.y > 0)) {
        core::Log::Error("toolkit: a screen size is above 0 both ways");
        return;
    }
    screen = value;
    ApplyScale();
}

void Root::MakeFullScreen() {
    fullScreen = true;
    SetSize(screen / contentScale);
}

void Root::ApplyScale() {
    const float byWidth = screen.x / designSize.x, byHeight = screen.y / designSize.y;
    switch (matchMode) {
        case MatchMode::WidthOrHeight: contentScale = std::min(byWidth, byHeight); break;
        // Width mode on a 1536 x 2048 screen: 1536 / 1080 = 1.4222, so a full-screen root is 1080
        // x 1440.
        case MatchMode::Width: contentScale = byWidth; break;
        case MatchMode::Height: contentScale = byHeight; break;
    }
    SetScale(contentScale, contentScale);
    // Until it is made full screen, the root only covers the screen at first.
    if (fullScreen || size() == core::Vector2{}) SetSize(screen / contentScale);
}

Element* Root::HitTestAt(core::Vector2 globalPoint) {
    Element* hit = HitTest(globalPoint);
    return hit == this ? nullptr : hit;
}

bool Root::IsPointerOverObject() {
    if (!presses.empty()) return true;
    const input::Input* input = input::Input::Current();
    return input && HitTestAt(input->PointerPosition()) != nullptr;
}

Element* Root::PressedObject(int pointerId) const {
    const auto found = presses.find(pointerId);
    return found == presses.end() ? nullptr : found->second.target.Get();
}

TextInput* Root::focus() const { return dynamic_cast<TextInput*>(focused.Get()); }

void Root::SetFocus(TextInput* input) {
    TextInput* old = focus();
    if (old == input) return;
    // Set before the callbacks, so that they see the new focus; the old input hears first.
    focused = input;
    if (old) old->OnFocusChanged(false);
    if (input) input->OnFocusChanged(true);
}

void Root::ProcessInput(const input::Input& input) {
    // Finished presses go one frame late, which keeps OwnsPointer true while others route the
    // release. This comes before the frameTaken check, so a taken frame clears them too.
    for (int id : released) presses.erase(id);
    released.clear();
    if (frameTaken && frameTaken()) return;
    for (const input::PointerEvent& event : input.PointerEvents()) OnPointer(event);
    // Read after the pointer events, so keys go to the input that a press in this frame has just
    // focused.
    if (TextInput* typing = focus()) {
        for (const input::KeyEvent& key : input.KeyEvents()) {
            if (key.phase == input::KeyPhase::Text)
                typing->Type(key.text);
            else if (key.phase == input::KeyPhase::Down && key.key == input::KeyCode::Backspace)
                typing->DeleteBack();
        }
    }
}

void Root::OnPointer(const input::PointerEvent& event) {
    // Hit tests take the design-space position; panes and handlers get root units.
    const core::Vector2 rootPoint = ToRoot(event.position);
    switch (event.phase) {
        case input::PointerPhase::Down: OnPress(event, rootPoint); break;
        case input::PointerPhase::Move: {
            const auto found = presses.find(event.pointerId);
            if (found == presses.end()) break;
            // Once set, scrolled stays set: dragging back to the start does not bring the click
            // back.
            if (ScrollPane* pane = PaneOf(found->second); pane && pane->DragTo(rootPoint))
                found->second.scrolled = true;
            break;
        }
        case input::PointerPhase::Up: OnRelease(event, rootPoint); break;
    }
}

void Root::OnPress(const input::PointerEvent& event, core::Vector2 rootPoint) {
    Element* hit = HitTestAt(event.position);
    if (!hit) {
        // A press on nothing drops the focus and leaves no entry, so its moves and release are
        // ignored here.
        SetFocus(nullptr);
        return;
    }
    Press press;
    press.target = hit;
    // The nearest list with a pane wins, so with nested lists the inner one scrolls.
    for (Element* holder = hit; holder; holder = holder->container()) {
        auto* list = dynamic_cast<List*>(holder);
        if (list && list->scrollPane()) {
            press.paneOwner = list;
            list->scrollPane()->BeginPress(rootPoint);
            break;
        }
    }
    // Recorded before any handler runs, so OwnsPointer and PressedObject already answer for this
    // press.
    presses[event.pointerId] = press;
    SetFocus(dynamic_cast<TextInput*>(hit));
    Send(*hit, Bubble::Begin, rootPoint, event.pointerId);
}

void Root::OnRelease(const input::PointerEvent& event, core::Vector2 rootPoint) {
    const auto found = presses.find(event.pointerId);
    if (found == presses.end()) return;
    const Press press = found->second;
    released.push_back(event.pointerId);
    if (ScrollPane* pane = PaneOf(press)) pane->EndPress();
    Element* target = press.target.Get();
    if (!target) return;
    Send(*target, Bubble::End, rootPoint, event.pointerId);
    // The end handlers may have disposed the target, so its handle is asked again; the hit test
    // below also sees what they changed.
    if (press.scrolled || !press.target) return;
    Element* over = HitTestAt(event.position);
    // Pressing a panel and releasing over its child is a click; pressing the child and releasing
    // over the bare panel is not.
    if (over && (over == target || target->IsAncestorOf(*over)))
        Send(*target, Bubble::Click, rootPoint, event.pointerId);
}

ScrollPane* Root::PaneOf(const Press& press) {
    // OnPress stores only Lists here, so the static cast holds; a disposed list gives null.
    const auto* list = static_cast<const List*>(press.paneOwner.Get());
    return list ? list->scrollPane() : nullptr;
}

void Root::Send(Element& target, Bubble kind, core::Vector2 rootPoint, int pointerId) {
    // Handlers may dispose anything on the way: walk by handles taken before the first one runs.
    std::vector<core::Ref<Element>> chain;
    for (Element* holder = &target; holder; holder = holder->container()) chain.emplace_back(holder);
    EventContext context;
    context.initiator = &target;
    context.position = rootPoint;
    context.pointerId = pointerId;
    for (const auto& link : chain) {
        Element* element = link.Get();
        if (!element) continue;
        context.sender = element;
        switch (kind) {
            case Bubble::Begin:
                element->OnTouchBegin(context);
                // The element's own handler may have disposed it; then its listeners are skipped.
                if (link) element->onTouchBegin.Call(context);
                break;
            case Bubble::End:
                element->OnTouchEnd(context);
                if (link) element->onTouchEnd.Call(context);
                break;
            case Bubble::Click:
                element->OnClick(context);
                if (link) element->onClick.Call(context);
                break;
        }
        // Asked after both calls, so an element's own handler that stops the event still lets that
        // element's listeners run.
        if (context.isPropagationStopped()) break;
    }
}

void Root::AddTicker(Element& element) {
    // One entry per element, so a second start does not tick it twice a frame.
    const bool known = std::any_of(tickers.begin(), tickers.end(), [&](const auto& t) { return t.Get() == &element; });
    if (!known) tickers.emplace_back(&element);
}

void Root::RunTickers() {
    // By index: a tick may start others, which join in this frame.
    for (std::size_t i = 0; i < tickers.size(); ++i) {
        Element* element = tickers[i].Get();
        // Dropped when disposed, off stage or done; the entry is only emptied here, so indices
        // hold until the loop ends.
        if (!element || !element->onStage() || !element->Tick()) tickers[i].Reset();
    }
    std::erase_if(tickers, [](const auto& t) { return !t; });
}

// Keeps the object's memory until the Draw stage, so pointers to it in handlers still running stay
// valid. Without an Application nothing clears this before the root dies.
void Root::Bury(std::unique_ptr<Element> element) { graveyard.push_back(std::move(element)); }

void Root::DrawFrame(render::Renderer& renderer) const {
    DrawState state;
    Render(renderer, state);
}

}  // namespace engine::toolkit
