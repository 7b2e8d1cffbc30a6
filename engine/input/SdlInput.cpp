/*
 * Maps one SDL event to at most one engine input and keeps no state between calls. Translate
 * switches on the event type and hands mouse buttons, fingers, window changes and keys to a helper
 * for each. Mouse and touch both end as a PointerInput in design units, whatever units SDL gave
 * them in. An empty result means the event is to be skipped.
 */
#include "engine/input/SdlInput.h"

namespace engine::input {

namespace {

// Left button only, as pointer 0. The motion case in Translate uses the same id, so a press, its
// moves and its release belong together.
std::optional<InputEvent> MouseButton(const SDL_MouseButtonEvent& button, PointerPhase phase) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return std::nullopt;
    return PointerInput{phase, PointerSource::Mouse, 0,
                        {static_cast<float>(button.x), static_cast<float>(button.y)}};
}

// Finger positions are fractions, so they are multiplied by the design size: x = 0.25 in a design
// 800 wide gives 200.
std::optional<InputEvent> Finger(const SDL_TouchFingerEvent& finger, PointerPhase phase, core::Vector2 designSize) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
    return PointerInput{phase, PointerSource::Touch, finger.fingerId,
                        {finger.x * designSize.x, finger.y * designSize.y}};
}

// Losing focus and being minimised give the same pause value, so the receiver must cope with the
// same value twice in a row.
std::optional<InputEvent> Window(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        return PauseInput{true};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        return PauseInput{false};
    case SDL_WINDOWEVENT_CLOSE:
        return QuitInput{};
    default:
        return std::nullopt;
    }
}

// Serves presses and releases alike, told apart by the event's own type. Repeats of a held key are
// passed on with the flag set, not dropped.
std::optional<InputEvent> Key(const SDL_KeyboardEvent& key) {
    const KeyCode code = SdlInput::MapKey(key.keysym.sym);
    if (code == KeyCode::None) return std::nullopt;
    return KeyInput{key.type == SDL_KEYDOWN, code, key.repeat != 0};
}

}  // namespace

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& event, core::Vector2 designSize) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        return MouseButton(event.button, PointerPhase::Down);
    case SDL_MOUSEBUTTONUP:
        return MouseButton(event.button, PointerPhase::Up);
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return PointerInput{PointerPhase::Move, PointerSource::Mouse, 0,
                            {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}};
    case SDL_FINGERDOWN:
        return Finger(event.tfinger, PointerPhase::Down, designSize);
    case SDL_FINGERMOTION:
        return Finger(event.tfinger, PointerPhase::Move, designSize);
    case SDL_FINGERUP:
        return Finger(event.tfinger, PointerPhase::Up, designSize);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return Key(event.key);
    case SDL_TEXTINPUT:
        return TextInput{event.text.text};
    case SDL_WINDOWEVENT:
        return Window(event.window);
    case SDL_QUIT:
        return QuitInput{};
    default:
        return std::nullopt;
    }
}

KeyCode SdlInput::MapKey(SDL_Keycode key) {
    // The three ranges work by offset, so KeyCode must keep A to Z, the digits and F1 to F12
    // consecutive and in SDL's order: SDLK_c is 2 past SDLK_a and gives A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_ESCAPE:
    // Android's back button arrives as this key, so it acts as Escape.
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    default:
        return KeyCode::None;
    }
}

}  // namespace engine::input
