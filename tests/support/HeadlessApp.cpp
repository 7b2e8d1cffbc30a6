/*
 * Builds the engine's services around a settable clock, hooks them into the frame loop and moves
 * that loop only when a test asks. The constructor creates the services and registers the frame
 * systems; with fullGame set it then loads the start-up scene as well. From there the step, tap
 * and drag helpers all go through Application::Step, so injected input takes effect when a frame
 * runs. Several services are built on references to one another, which is why the order of
 * construction and of release matters.
 */
#include "tests/support/HeadlessApp.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/PosixTimeZone.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Scenes.h"
#include "engine/host/HostContract.h"
#include "engine/net/StreamingAssets.h"
#include "engine/ugui/EventSystem.h"
#include "platform/PlatformRun.h"
#include "startup/Program.h"
#include "startup/StartupScene.h"

namespace support {

using engine::core::FrameStage;

HeadlessApp::HeadlessApp() : HeadlessApp(Options{}) {}

HeadlessApp::HeadlessApp(const Options& options) : startMillis(options.startUtcMillis) {
    auto fixed = std::make_unique<engine::core::FixedClock>(options.startUtcMillis);
    // Taken before the move below, which leaves `fixed` empty. The override owns the clock from
    // then on, so this pointer is good only as long as clockOverride lives.
    clock = fixed.get();
    clockOverride = std::make_unique<engine::core::ClockOverride>(
        std::move(fixed), engine::core::PosixTimeZone::Parse(options.timeZone));
    engine::core::Random::Seed(options.seed);
    if (!options.resourceRoot.empty()) engine::core::Resources::SetRoot(options.resourceRoot);
    PlatformRun::Reset();

    store = engine::store::PreferenceStore::InMemory();
    renderer = std::make_unique<engine::render::NullRenderer>();
    input = std::make_unique<engine::input::Input>();
    application = std::make_unique<engine::core::Application>();
    layers = std::make_unique<engine::render::DrawLayers>(*renderer);
    audio = std::make_unique<engine::audio::NullAudio>(*application);
    hostCallbacks = std::make_unique<engine::host::HostCallbackQueue>();
    host = std::make_unique<engine::host::ScriptedHost>(*hostCallbacks);
    const std::string hostClass(engine::host::HostContract::ActivityClass);
    // Neither branch runs for a missing host: the registry then gets no entry, though the host
    // object itself still exists.
    if (options.hostBinding == engine::host::HostBinding::Present)
        engine::host::HostRegistry::Install(hostClass, *host);
    if (options.hostBinding == engine::host::HostBinding::Failing)
        engine::host::HostRegistry::InstallFailure(hostClass, "no class sdk.SdkActivity in this test");

    // The clock is set first, so the input and the host's hook already work at this frame's time.
    // Without a hook the result is false, and each frame replaces the last answer.
    application->AddFrameSystem(FrameStage::Input, [this] {
        OnFrameTime();
        input->BeginFrame();
        hostTookInput = hostInput && hostInput(*input);
    });
    // Advance comes before Drain so that a reply falling due in this frame is also delivered in
    // it.
    application->AddFrameSystem(FrameStage::Input, [this] {
        host->Advance();
        hostCallbacks->Drain();
    });
    application->AddFrameSystem(FrameStage::Draw, [this] { layers->DrawFrame(); });
    // Comes last because the game takes the application, input, layers and store made above.
    if (options.fullGame) StartGame(options);
}

void HeadlessApp::StartGame(const Options& options) {
    if (options.resourceRoot.empty()) {
        const char* assets = std::getenv("VELLOMAR_ASSETS");
        engine::core::Resources::SetRoot(std::filesystem::path(assets ? assets : VELLOMAR_SOURCE_ASSETS) / "Resources");
    }
    const char* bundles = std::getenv("VELLOMAR_STREAMING_ASSETS");
    engine::net::StreamingAssets::SetRoot(bundles ? std::filesystem::path(bundles)
                                                  : startup::Program::DefaultStreamingAssets());
    toolkitRoot = std::make_unique<engine::toolkit::Root>();
    builtInUi = std::make_unique<engine::ugui::BuiltInUi>(*application, *input, *layers);
    // The hook holds a bare pointer to the toolkit root, so it has to be cleared before that root
    // is destroyed, as the destructor does.
    engine::ugui::EventSystem::SetPressTakenElsewhere(
        [root = toolkitRoot.get()](const engine::input::PointerEvent& press) { return root->OwnsPointer(press.pointerId); });
    startup::StartupScene::Install(*store);
    gameStarted = true;
    engine::core::Scenes::LoadStartup(startup::StartupScene::Name);
}

HeadlessApp::~HeadlessApp() {
    // Objects go first, while the services their OnDestroy may reach still stand; the UI layers
    // unhook before them, as in the program.
    if (builtInUi) engine::ugui::EventSystem::SetPressTakenElsewhere({});
    builtInUi.reset();
    toolkitRoot.reset();
    application.reset();
    if (gameStarted) startup::StartupScene::Uninstall();
    layers.reset();
    audio.reset();
    // The registry was given a reference to the host, so the entry goes before the host, and the
    // host before the queue it was built on. Members not reset here, such as the input, renderer,
    // store and clock override, outlive this body.
    engine::host::HostRegistry::Remove(engine::host::HostContract::ActivityClass);
    host.reset();
    hostCallbacks.reset();
    PlatformRun::Reset();
}

void HeadlessApp::OnFrameTime() {
    // Set from the total, not advanced per frame, so rounding to milliseconds never drifts.
    elapsed = engine::core::Time::realtimeSinceStartup();
    // With frames of 1/60 s the third frame gives 0.05 s, so start + 50 ms; adding a rounded 17 ms
    // per frame would give 51.
    clock->Set(startMillis + static_cast<std::int64_t>(std::llround(elapsed * 1000.0)));
}

void HeadlessApp::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) application->Step();
}

void HeadlessApp::StepFrame(double seconds) { application->Step(seconds); }

void HeadlessApp::StepSeconds(double seconds) {
    // The small allowance keeps a sum of frame times that lands a hair under the target from
    // costing one more frame.
    const double end = engine::core::Time::realtimeSinceStartup() + seconds - 1e-9;
    while (engine::core::Time::realtimeSinceStartup() < end) application->Step();
}

// The condition is tested before the first step and again after the last one, ahead of the limit,
// so one that already holds returns true without a frame.
bool HeadlessApp::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
    const double end = engine::core::Time::realtimeSinceStartup() + limitSeconds;
    while (!condition()) {
        if (engine::core::Time::realtimeSinceStartup() >= end) return false;
        application->Step();
    }
    return true;
}

void HeadlessApp::Tap(engine::core::Vector2 point) {
    input->InjectPointerDown(point);
    application->Step();
    input->InjectPointerUp(point);
    application->Step();
}

void HeadlessApp::Drag(engine::core::Vector2 from, engine::core::Vector2 to, int frames) {
    input->InjectPointerDown(from);
    application->Step();
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last move land on `to`: five frames from x 0 to 100 give 20,
        // 40, 60, 80, 100. With zero frames the loop, and so the division, is skipped.
        input->InjectPointerMove(engine::core::Vector2::Lerp(from, to, static_cast<float>(i) / frames));
        application->Step();
    }
    input->InjectPointerUp(to);
    application->Step();
}

}  // namespace support
