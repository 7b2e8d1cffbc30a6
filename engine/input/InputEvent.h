#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine::input {

enum class PointerPhase { Down, Move, Up };
enum class PointerSource { Mouse, Touch };

// What a device reported, before Input decides which pointer it is. Positions are in the design space
// (origin top left, y down). `sourceId` tells fingers apart within a source.
struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    PointerSource source = PointerSource::Touch;
    std::int64_t sourceId = 0;
    core::Vector2 position;
};

struct KeyInput {
    bool down = true;
    KeyCode key = KeyCode::None;
    bool repeat = false;  // held down long enough for the system to repeat it
};

struct TextInput {
    std::string text;  // UTF-8, as typed
};

struct AccelerationInput {
    core::Vector3 acceleration;
};

// The window lost focus or was minimised (true), or came back (false).
struct PauseInput {
    bool paused = true;
};

// The window was closed.
struct QuitInput {};

using InputEvent = std::variant<PointerInput, KeyInput, TextInput, AccelerationInput, PauseInput, QuitInput>;

}  // namespace engine::input
