/*
 * Turns posted device events into the pointer, key and pause state of one frame. Post only queues;
 * BeginFrame wipes the previous frame's edges and then applies the queue in order through the
 * Apply overload for each event type. Edges and event lists last one frame, while presses, held
 * keys, position, acceleration and the paused flag carry over. State read between two BeginFrame
 * calls therefore stays the same, unless Claim clears the edges or the multi-touch setting is
 * changed.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine::input {

// Remembers the Input that was current, so the destructor can make it current again.
Input::Input() : previous(current) { current = this; }

Input::~Input() {
    if (current == this) current = previous;
}

void Input::Post(InputEvent event) { pending.push_back(std::move(event)); }

void Input::ClearEdges() {
    pointerDown = pointerUp = false;
    pointerEvents.clear();
    keyDown.fill(false);
    keyUp.fill(false);
    keyEvents.clear();
}

// Presses and keyHeld are left alone, so a later release is still matched to its press.
// pauseChanged also survives.
void Input::Claim() { ClearEdges(); }

void Input::BeginFrame() {
    ClearEdges();
    pauseChanged = false;

    // Events posted while these are applied wait for the next frame.
    std::vector<InputEvent> events;
    events.swap(pending);
    // A press and release posted together both count: PointerDown and PointerUp are true while
    // PointerHeld is already false.
    for (const InputEvent& event : events) std::visit([this](const auto& e) { Apply(e); }, event);
}

void Input::InjectPointerDown(core::Vector2 position, std::int64_t finger) {
    Post(PointerInput{PointerPhase::Down, PointerSource::Touch, finger, position});
}
void Input::InjectPointerMove(core::Vector2 position, std::int64_t finger) {
    Post(PointerInput{PointerPhase::Move, PointerSource::Touch, finger, position});
}
void Input::InjectPointerUp(core::Vector2 position, std::int64_t finger) {
    Post(PointerInput{PointerPhase::Up, PointerSource::Touch, finger, position});
}
void Input::InjectKeyDown(KeyCode key) { Post(KeyInput{true, key, false}); }
void Input::InjectKeyUp(KeyCode key) { Post(KeyInput{false, key, false}); }
void Input::InjectText(std::string text) { Post(TextInput{std::move(text)}); }
void Input::InjectAcceleration(core::Vector3 value) { Post(AccelerationInput{value}); }

bool Input::Slot(const KeySet& set, KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    // A code outside the array, such as Count, reads as not set, and SetSlot drops it likewise.
    return index < set.size() && set[index];
}

void Input::SetSlot(KeySet& set, KeyCode key, bool value) {
    const auto index = static_cast<std::size_t>(key);
    if (index < set.size()) set[index] = value;
}

int Input::FreePointerId() const {
    // With pointers 0 and 2 down, the next press gets 1. An id stays with its press until it
    // lifts.
    int id = 0;
    while (std::any_of(presses.begin(), presses.end(), [id](const Press& p) { return p.pointerId == id; })) ++id;
    return id;
}

void Input::Apply(const PointerInput& input) {
    const SourceKey source{input.source, input.sourceId};
    const auto ignoredAt = std::find(ignored.begin(), ignored.end(), source);
    if (ignoredAt != ignored.end()) {
        // The lift ends the ignoring but gives no event, as its press was never reported. Until
        // then the finger stays ignored even if multi-touch is turned on meanwhile.
        if (input.phase == PointerPhase::Up) ignored.erase(ignoredAt);
        return;
    }
    const auto press = std::find_if(presses.begin(), presses.end(), [&](const Press& p) {
        return p.source == input.source && p.sourceId == input.sourceId;
    });

    switch (input.phase) {
    case PointerPhase::Down: {
        if (press != presses.end()) return;  // already down: a repeated press adds nothing
        if (!multiTouchEnabled && !presses.empty()) {
            ignored.push_back(source);
            return;
        }
        const int id = FreePointerId();
        presses.push_back({input.source, input.sourceId, id});
        pointerDown = true;
        pointerPosition = input.position;
        pointerEvents.push_back({PointerPhase::Down, id, input.position, true});
        return;
    }
    case PointerPhase::Move:
        if (press != presses.end()) {
            pointerEvents.push_back({PointerPhase::Move, press->pointerId, input.position, true});
        } else {
            // A hover; in one-touch mode a press elsewhere owns the pointer.
            if (!multiTouchEnabled && !presses.empty()) return;
            // A hover belongs to no press, so it carries the id -1 and is marked as not down.
            pointerEvents.push_back({PointerPhase::Move, -1, input.position, false});
        }
        pointerPosition = input.position;
        return;
    case PointerPhase::Up:
        // A release without a tracked press changes nothing, not even the position.
        if (press == presses.end()) return;
        // The event is written before the erase, which invalidates the press iterator.
        pointerEvents.push_back({PointerPhase::Up, press->pointerId, input.position, false});
        presses.erase(press);
        pointerUp = true;
        pointerPosition = input.position;
        return;
    }
}

void Input::Apply(const KeyInput& input) {
    if (input.key == KeyCode::None) return;
    if (input.down) {
        // Must run before keyHeld is set, or no press would ever look new. A repeat gives no
        // KeyDown edge, yet it still marks the key held and is listed in keyEvents.
        if (!input.repeat && !KeyHeld(input.key)) SetSlot(keyDown, input.key, true);
        SetSlot(keyHeld, input.key, true);
    } else {
        // A release of a key not held is dropped, so KeyUp always follows a held state.
        if (!KeyHeld(input.key)) return;
        SetSlot(keyHeld, input.key, false);
        SetSlot(keyUp, input.key, true);
    }
    keyEvents.push_back({input.down ? KeyPhase::Down : KeyPhase::Up, input.key, {}, input.repeat});
}

void Input::Apply(const TextInput& input) {
    // Text goes only into the event list, in order with the keys; it touches no key slot.
    if (input.text.empty()) return;
    keyEvents.push_back({KeyPhase::Text, KeyCode::None, input.text, false});
}

void Input::Apply(const AccelerationInput& input) { acceleration = input.acceleration; }

void Input::Apply(const PauseInput& input) {
    // Only a real change sets the flag. Pausing and resuming within one frame leaves paused as it
    // was but pauseChanged true.
    if (input.paused == paused) return;
    paused = input.paused;
    pauseChanged = true;
}

// Nothing in this class resets it, so a quit request stays visible in later frames.
void Input::Apply(const QuitInput&) { quitRequested = true; }

}  // namespace engine::input
