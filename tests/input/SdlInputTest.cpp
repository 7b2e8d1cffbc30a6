/*
 * Checks the way from SDL events to engine input. The first tests build events by hand and pass
 * them to SdlInput::Translate, which gives an engine event or an empty optional for what the
 * engine does not use. The window tests then run the whole path: SDL_PushEvent, the renderer's
 * PollEvents, Translate, Input::Post and BeginFrame. Mouse positions reach Translate in design
 * units already, while finger positions are fractions that it scales itself. SDL can copy a touch
 * as a mouse event and the other way round, and those copies must be dropped for a tap to count
 * once.
 */
#include "engine/input/SdlInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/SdlRenderer.h"

namespace {

using engine::core::Vector2;
using engine::input::Input;
using engine::input::InputEvent;
using engine::input::KeyCode;
using engine::input::KeyInput;
using engine::input::PauseInput;
using engine::input::PointerInput;
using engine::input::PointerPhase;
using engine::input::PointerSource;
using engine::input::QuitInput;
using engine::input::SdlInput;
using engine::input::TextInput;
using engine::render::Renderer;
using engine::render::SdlRenderer;

constexpr Vector2 Design{1080, 1920};

// which names the mouse the event comes from; SDL puts SDL_TOUCH_MOUSEID there when it made the
// event from a touch.
SDL_Event MouseButton(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions from 0 to 1, not pixels. SDL_MOUSE_TOUCHID as the touch marks an event
// that SDL made from the mouse.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// repeat is nonzero for the presses the system sends while a key is held down.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text sits in a fixed array inside the event. SDL_strlcpy cuts what does not fit and
    // still ends it with a zero.
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

void ExpectPointer(const std::optional<InputEvent>& event, PointerPhase phase, PointerSource source,
                   std::int64_t id, Vector2 position) {
    // A failed ASSERT leaves only this helper, so nothing empty or of another type is read below,
    // while the calling test goes on with its next case.
    ASSERT_TRUE(event);
    const auto* pointer = std::get_if<PointerInput>(&*event);
    ASSERT_TRUE(pointer);
    EXPECT_EQ(pointer->phase, phase);
    EXPECT_EQ(pointer->source, source);
    EXPECT_EQ(pointer->sourceId, id);
    EXPECT_NEAR(pointer->position.x, position.x, 1e-3f);
    EXPECT_NEAR(pointer->position.y, position.y, 1e-3f);
}

TEST(SdlInput, PointersComeFromTheMouseAndFingers) {
    // The mouse point comes out unchanged although Design is passed in; scaling it here as well
    // would apply the mapping twice.
    ExpectPointer(SdlInput::Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 300, 400), Design),
                  PointerPhase::Down, PointerSource::Mouse, 0, {300, 400});
    ExpectPointer(SdlInput::Translate(MouseButton(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 301, 402), Design),
                  PointerPhase::Up, PointerSource::Mouse, 0, {301, 402});
    ExpectPointer(SdlInput::Translate(Motion(0, 5, 6), Design), PointerPhase::Move, PointerSource::Mouse, 0, {5, 6});
    // Finger coordinates run 0..1 across the design space.
    ExpectPointer(SdlInput::Translate(Finger(SDL_FINGERDOWN, 3, 42, 0.5f, 0.25f), Design), PointerPhase::Down,
                  PointerSource::Touch, 42, {540, 480});
    ExpectPointer(SdlInput::Translate(Finger(SDL_FINGERMOTION, 3, 42, 1, 1), Design), PointerPhase::Move,
                  PointerSource::Touch, 42, {1080, 1920});
    ExpectPointer(SdlInput::Translate(Finger(SDL_FINGERUP, 3, 42, 0, 0), Design), PointerPhase::Up,
                  PointerSource::Touch, 42, {0, 0});
}

TEST(SdlInput, MadeUpAndOtherEventsAreDropped) {
    // The first four are SDL's copies between mouse and touch, known by their special ids; letting
    // them through would count one tap twice. The others are real events without a meaning for the
    // engine: a button other than the left one, a key that has no KeyCode and a moved window.
    const std::vector<std::pair<const char*, SDL_Event>> dropped = {
        {"mouse press made from a touch", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 1, 1)},
        {"mouse release made from a touch", MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 1, 1)},
        {"mouse move made from a touch", Motion(SDL_TOUCH_MOUSEID, 1, 1)},
        {"touch made from the mouse", Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f)},
        {"right button", MouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 1, 1)},
        {"unknown key", Key(SDL_KEYDOWN, SDLK_CAPSLOCK)},
        {"window moved", Window(SDL_WINDOWEVENT_MOVED)},
    };
    for (const auto& [name, event] : dropped) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SdlInput::Translate(event, Design));
    }
}

TEST(SdlInput, KeysTextWindowAndQuit) {
    struct KeyCase {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Two SDL keys may share one KeyCode: the back key of Android, SDLK_AC_BACK, acts as Escape,
    // and Enter on the keypad as Return. Letters, digits and function keys are tried at the first
    // and last of their range, where a mapping by offset would go wrong first.
    for (const KeyCase c : std::vector<KeyCase>{{SDLK_ESCAPE, KeyCode::Escape},
                                                {SDLK_AC_BACK, KeyCode::Escape},
                                                {SDLK_BACKSPACE, KeyCode::Backspace},
                                                {SDLK_RETURN, KeyCode::Return},
                                                {SDLK_KP_ENTER, KeyCode::Return},
                                                {SDLK_a, KeyCode::A},
                                                {SDLK_z, KeyCode::Z},
                                                {SDLK_0, KeyCode::Alpha0},
                                                {SDLK_9, KeyCode::Alpha9},
                                                {SDLK_F1, KeyCode::F1},
                                                {SDLK_F12, KeyCode::F12},
                                                {SDLK_PAGEDOWN, KeyCode::PageDown}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        EXPECT_EQ(SdlInput::MapKey(c.sdl), c.key);
    }

    // A repeated press is passed on with its flag and not dropped here, because Input needs it for
    // typing and decides itself that it is no new edge.
    const auto down = SdlInput::Translate(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1), Design);
    // The optional is tested before it is read, and the ASSERT ends the test before std::get could
    // throw on another type.
    ASSERT_TRUE(down && std::holds_alternative<KeyInput>(*down));
    EXPECT_TRUE(std::get<KeyInput>(*down).down);
    EXPECT_TRUE(std::get<KeyInput>(*down).repeat);
    const auto up = SdlInput::Translate(Key(SDL_KEYUP, SDLK_ESCAPE), Design);
    ASSERT_TRUE(up && std::holds_alternative<KeyInput>(*up));
    EXPECT_FALSE(std::get<KeyInput>(*up).down);

    // Two bytes of UTF-8 that form one character, so the text has to pass as a whole string and
    // not as single chars.
    const auto text = SdlInput::Translate(Text("\xC3\xA9"), Design);
    ASSERT_TRUE(text && std::holds_alternative<TextInput>(*text));
    EXPECT_EQ(std::get<TextInput>(*text).text, "\xC3\xA9");

    struct WindowCase {
        Uint8 event;
        bool paused;
    };
    // Losing focus and minimising both pause, and their opposites both resume. One action of the
    // user can raise both events, so the same pause may be sent twice; Input reports it as one
    // change.
    for (const WindowCase c : std::vector<WindowCase>{{SDL_WINDOWEVENT_FOCUS_LOST, true},
                                                      {SDL_WINDOWEVENT_MINIMIZED, true},
                                                      {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                                                      {SDL_WINDOWEVENT_RESTORED, false}}) {
        const auto pause = SdlInput::Translate(Window(c.event), Design);
        ASSERT_TRUE(pause && std::holds_alternative<PauseInput>(*pause));
        EXPECT_EQ(std::get<PauseInput>(*pause).paused, c.paused);
    }
    // Closing the window and quitting the application give the same QuitInput, so the engine has
    // one case to handle.
    for (const SDL_Event& e : {Window(SDL_WINDOWEVENT_CLOSE), Quit()}) {
        const auto quit = SdlInput::Translate(e, Design);
        EXPECT_TRUE(quit && std::holds_alternative<QuitInput>(*quit));
    }
}

// Through a real window: SDL's queue, the renderer's logical size, SdlInput and Input together.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlRenderer::Options options;
        // A square window cannot have the shape of the tall design space, so a point passed on
        // without mapping would miss the expected design point. The finger test divides by the
        // same 1000, so the sizes must change together.
        options.width = 1000;
        options.height = 1000;
        renderer = SdlRenderer::Create(options);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with a null renderer.
        ASSERT_TRUE(renderer);
        // Opening a window can queue events of its own, such as a focus change. They are taken out
        // and used up by one frame, so a test sees only what it pushes.
        Pump();
        input.BeginFrame();
    }

    void Pump() {
        // Only posts what Translate accepts; the caller still has to begin a frame before it can
        // read the result.
        renderer->PollEvents([this](const SDL_Event& event) {
            if (auto translated = SdlInput::Translate(event, Renderer::DesignSize)) input.Post(*translated);
        });
    }

    std::unique_ptr<SdlRenderer> renderer;
    Input input;
};

TEST_F(WindowInputTest, ATapCountsOnceAtItsDesignPoint) {
    // A finger on the window point where design (270, 480) is drawn, with SDL's mouse copy of it.
    const Vector2 window = renderer->WindowMapping().DesignToWindow({270, 480});
    // SDL gives finger positions as fractions of the window, hence the division by its width and
    // height.
    SDL_Event finger = Finger(SDL_FINGERDOWN, 1, 5, window.x / 1000, window.y / 1000);
    SDL_Event mouse = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT,
                                  static_cast<int>(window.x), static_cast<int>(window.y));
    // SDL scales a mouse event to the logical size only when it belongs to the renderer's window,
    // so the event has to name that window.
    mouse.button.windowID = renderer->WindowId();
    // Both events are queued before one Pump and so land in the same frame, where a single pointer
    // event shows that the mouse copy was dropped. SDL_PushEvent copies the event, so locals will
    // do.
    SDL_PushEvent(&finger);
    SDL_PushEvent(&mouse);
    Pump();
    input.BeginFrame();
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    EXPECT_NEAR(input.PointerPosition().x, 270, 2);
    EXPECT_NEAR(input.PointerPosition().y, 480, 2);
}

TEST_F(WindowInputTest, TheMouseArrivesInDesignUnits) {
    const Vector2 window = renderer->WindowMapping().DesignToWindow({810, 1440});
    // The mouse id 0 makes this a real mouse, so unlike the copy above it is let through. SDL
    // holds mouse positions as whole numbers, so the cast loses up to a pixel.
    SDL_Event mouse = MouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, static_cast<int>(window.x),
                                  static_cast<int>(window.y));
    mouse.button.windowID = renderer->WindowId();
    SDL_PushEvent(&mouse);
    Pump();
    input.BeginFrame();
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    // One window pixel is about 1920 / 1000 = 1.92 design units when the full height is drawn over
    // 1000 pixels, so a tolerance of 3 covers the pixel lost in the cast.
    EXPECT_NEAR(input.PointerPosition().x, 810, 3);
    EXPECT_NEAR(input.PointerPosition().y, 1440, 3);
}

}  // namespace
