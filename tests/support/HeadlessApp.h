#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/NullAudio.h"
#include "engine/core/Application.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/FixedClock.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/host/HostCallbackQueue.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/ScriptedHost.h"
#include "engine/input/Input.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/NullRenderer.h"
#include "engine/store/PreferenceStore.h"
#include "engine/toolkit/Root.h"
#include "engine/ugui/BuiltInUi.h"

namespace support {

// The program without a window, for tests: the null renderer and audio, an in-memory store, a fixed
// clock and time zone, a seeded random source, the scripted host and captured logs. Frames are stepped
// by hand; the fixed clock moves with the frames, so game time and wall time agree. The platform
// layer's statics start afresh with each harness.
//
// The input step of a frame: the clock, the input, the host's input hook (if set), the scripted host's
// due replies, then the host callbacks are delivered.
class HeadlessApp {
public:
    struct Options {
        // 2024-03-05 12:00:00 UTC.
        std::int64_t startUtcMillis = 1709640000000;
        // Central European time, summer time included.
        std::string timeZone = "CET-1CEST,M3.5.0,M10.5.0/3";
        std::uint64_t seed = 12345;
        // The resource root; empty keeps whatever is set (tests that bring their own set it).
        std::string resourceRoot;
        // How the game finds the scripted host: bound, missing, or failing at lookup.
        engine::host::HostBinding hostBinding = engine::host::HostBinding::Present;
        // The whole game: the two UI layers, the shipped assets (unless resourceRoot says otherwise),
        // the packed bundles and the start-up scene of the program, loaded at once.
        bool fullGame = false;
    };

    HeadlessApp();
    explicit HeadlessApp(const Options& options);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    engine::core::Application& App() { return *application; }
    engine::input::Input& Input() { return *input; }
    engine::render::NullRenderer& Renderer() { return *renderer; }
    // Sounds keep time with the frames; every start is recorded.
    engine::audio::NullAudio& Audio() { return *audio; }
    engine::render::DrawLayers& Layers() { return *layers; }
    engine::store::PreferenceStore& Store() { return *store; }
    engine::core::FixedClock& Clock() { return *clock; }
    engine::core::LogCapture& Logs() { return logs; }
    // The scripted host exists whatever the binding, so tests can send callbacks as a host would.
    engine::host::ScriptedHost& Host() { return *host; }
    engine::host::HostCallbackQueue& HostCallbacks() { return *hostCallbacks; }

    // Runs in each frame's input step right after the input, as the program runs the desktop host's;
    // what it answers (an overlay took the input) is kept for the frame.
    void SetHostInput(std::function<bool(const engine::input::Input&)> hook) { hostInput = std::move(hook); }
    bool HostTookInput() const { return hostTookInput; }

    // Headless frames of 1 / targetFrameRate.
    void StepFrames(int frames);
    // One frame of the given length.
    void StepFrame(double seconds);
    // Frames until `seconds` of frame time have passed (the last frame may end a little after).
    void StepSeconds(double seconds);
    // Steps until the condition holds, at most `limitSeconds` of frame time; true when it held.
    bool RunUntil(const std::function<bool()>& condition, double limitSeconds);

    // A press and release at a design-space point (origin top left, y down), one frame apart.
    void Tap(engine::core::Vector2 point);
    // A press at `from`, moves over `frames` frames to `to`, and a release there.
    void Drag(engine::core::Vector2 from, engine::core::Vector2 to, int frames = 5);

private:
    void OnFrameTime();
    void StartGame(const Options& options);

    engine::core::LogCapture logs;
    engine::core::FixedClock* clock = nullptr;
    std::unique_ptr<engine::core::ClockOverride> clockOverride;
    std::int64_t startMillis = 0;
    double elapsed = 0;
    std::unique_ptr<engine::store::PreferenceStore> store;
    std::unique_ptr<engine::render::NullRenderer> renderer;
    std::unique_ptr<engine::input::Input> input;
    std::unique_ptr<engine::core::Application> application;
    std::unique_ptr<engine::audio::NullAudio> audio;
    std::unique_ptr<engine::render::DrawLayers> layers;
    std::unique_ptr<engine::host::HostCallbackQueue> hostCallbacks;
    std::unique_ptr<engine::host::ScriptedHost> host;
    std::function<bool(const engine::input::Input&)> hostInput;
    bool hostTookInput = false;
    std::unique_ptr<engine::toolkit::Root> toolkitRoot;
    std::unique_ptr<engine::ugui::BuiltInUi> builtInUi;
    bool gameStarted = false;
};

}  // namespace support
