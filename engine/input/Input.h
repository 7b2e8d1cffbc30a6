#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/PointerEvent.h"

namespace engine::input {

// The pointer, key and accelerometer state of the current frame. Devices (SdlInput) and tests post
// events the same way; BeginFrame clears the last frame's edges and takes in everything posted since,
// in order. Pointers are numbered 0, 1, ... as they press (the lowest free number); with multi-touch
// off, only one press is tracked and presses from other fingers are ignored until they lift.
// The newest Input is the current one, which the UI layers read.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input* Current() { return current; }

    void Post(InputEvent event);
    void BeginFrame();
    // Someone above every layer (the host's overlay) took this frame's pointer and keys: for the
    // rest of the frame no press, release, pointer event or key edge is seen. Held state stays.
    void Claim();

    // Tests reach the same path as devices; `finger` tells simultaneous touches apart.
    void InjectPointerDown(core::Vector2 position, std::int64_t finger = 0);
    void InjectPointerMove(core::Vector2 position, std::int64_t finger = 0);
    void InjectPointerUp(core::Vector2 position, std::int64_t finger = 0);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    void InjectText(std::string text);
    void InjectAcceleration(core::Vector3 acceleration);

    // The last position any tracked pointer reported.
    core::Vector2 PointerPosition() const { return pointerPosition; }
    // A press began / some pointer is down / a press ended, this frame.
    bool PointerDown() const { return pointerDown; }
    bool PointerHeld() const { return !presses.empty(); }
    bool PointerUp() const { return pointerUp; }
    int PointerCount() const { return static_cast<int>(presses.size()); }
    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents; }

    bool KeyDown(KeyCode key) const { return Slot(keyDown, key); }
    bool KeyHeld(KeyCode key) const { return Slot(keyHeld, key); }
    bool KeyUp(KeyCode key) const { return Slot(keyUp, key); }
    const std::vector<KeyEvent>& KeyEvents() const { return keyEvents; }

    core::Vector3 Acceleration() const { return acceleration; }

    bool MultiTouchEnabled() const { return multiTouchEnabled; }
    // Turning it off leaves the presses already down as they are.
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled = enabled; }

    bool Paused() const { return paused; }
    bool PauseChanged() const { return pauseChanged; }
    bool QuitRequested() const { return quitRequested; }

private:
    using KeySet = std::array<bool, static_cast<std::size_t>(KeyCode::Count)>;

    struct Press {
        PointerSource source;
        std::int64_t sourceId;
        int pointerId;
    };
    struct SourceKey {
        PointerSource source;
        std::int64_t sourceId;
        bool operator==(const SourceKey&) const = default;
    };

    static bool Slot(const KeySet& set, KeyCode key);
    static void SetSlot(KeySet& set, KeyCode key, bool value);

    void Apply(const PointerInput& input);
    void Apply(const KeyInput& input);
    void Apply(const TextInput& input);
    void Apply(const AccelerationInput& input);
    void Apply(const PauseInput& input);
    void Apply(const QuitInput& input);

    int FreePointerId() const;
    void ClearEdges();

    static inline Input* current = nullptr;

    Input* previous;
    std::vector<InputEvent> pending;

    std::vector<Press> presses;
    std::vector<SourceKey> ignored;  // presses dropped in one-touch mode, until they lift
    core::Vector2 pointerPosition;
    bool pointerDown = false;
    bool pointerUp = false;
    std::vector<PointerEvent> pointerEvents;

    KeySet keyDown{};
    KeySet keyHeld{};
    KeySet keyUp{};
    std::vector<KeyEvent> keyEvents;

    core::Vector3 acceleration;
    bool multiTouchEnabled = true;
    bool paused = false;
    bool pauseChanged = false;
    bool quitRequested = false;
};

}  // namespace engine::input
