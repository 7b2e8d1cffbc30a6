/*
 * Builds the engine's services in order of dependence, runs the frame loop and turns the outcome
 * into an exit code. Run picks the assets, save store, renderer and audio, then wires input, UI
 * layers and host into the application before loading the start-up scene. From there a headless or
 * a windowed loop steps frames until a quit, a frame limit or the end of the autoplay. The
 * hostTookInput flag is set in the Input stage and read by both UI layers, and the destructor
 * takes things down in an order of its own.
 */
#include "startup/Program.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/host/HostContract.h"
#include "engine/host/HostRegistry.h"
#include "engine/input/SdlInput.h"
#include "engine/net/StreamingAssets.h"
#include "engine/render/NullRenderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/StoreOpenError.h"
#include "engine/toolkit/Graph.h"
#include "engine/ugui/CanvasPass.h"
#include "engine/ugui/EventSystem.h"
#include "app/GameEntry.h"
#include "app/ProcedureLoading.h"
#include "engine/framework/ProcedureComponent.h"
#include "startup/Autoplay.h"
#include "startup/StartupScene.h"

namespace startup {

using engine::core::FrameStage;
using engine::core::Log;

namespace {

constexpr long DefaultHeadlessFrames = 300;

// Follows Linux's link to the running binary. On failure the path is empty, which makes the
// folders built from it relative to the working directory.
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

Program::Program(const CommandLine& commandLine) : options(commandLine) {}

Program::~Program() {
    // The UI layers unhook from the frame first; then the objects go, while the services their
    // OnDestroy may reach still stand.
    engine::ugui::EventSystem::SetPressTakenElsewhere({});
    builtInUi.reset();
    // The press hook cleared above held a raw pointer to this root, so it had to be dropped before
    // the root is destroyed.
    toolkitRoot.reset();
    application.reset();
    StartupScene::Uninstall();
    desktopHost.reset();
    engine::host::HostRegistry::Remove(engine::host::HostContract::ActivityClass);
    // The desktop host was built on a reference to this queue, so the queue outlives it.
    hostCallbacks.reset();
    // The world pass draws through layers, so it goes before them.
    worldPass.reset();
    audio.reset();
    layers.reset();
}

// Looks for the Resources folder inside, not just for assets, so an unrelated or empty assets
// folder beside the program falls through to the compiled-in path.
std::filesystem::path Program::DefaultAssets() {
    const auto beside = ExecutableFolder() / "assets";
    if (std::filesystem::is_directory(beside / "Resources")) return beside;
    return VELLOMAR_SOURCE_ASSETS;
}

std::filesystem::path Program::DefaultStreamingAssets() {
    const auto beside = ExecutableFolder() / "StreamingAssets";
    if (std::filesystem::is_directory(beside)) return beside;
    return VELLOMAR_BUILD_STREAMING_ASSETS;
}

// Returns 0 for a good run and 1 for a failure, whether in setup, the screenshot, the autoplay or
// loading. The checks after the loop run in that order, and the first that fails decides the
// message.
int Program::Run() {
    const std::filesystem::path assets = options.assets.empty() ? DefaultAssets() : std::filesystem::path(options.assets);
    // Applies to a folder given with --assets and to the default alike.
    if (!std::filesystem::is_directory(assets / "Resources")) {
        std::cerr << "vellomar: no assets at " << assets << " (expected a Resources folder in it; see --assets)\n";
        return 1;
    }
    engine::core::Resources::SetRoot(assets / "Resources");
    engine::net::StreamingAssets::SetRoot(DefaultStreamingAssets());

    std::filesystem::path dataFolder;
    try {
        dataFolder = engine::store::DataFolder::Prepare(options.dataDir);
        store = engine::store::PreferenceStore::Open(dataFolder);
    } catch (const engine::store::StoreOpenError& error) {
        std::cerr << "vellomar: cannot open the saved game: " << error.what() << "\n";
        return 1;
    }

    // Headless alone uses the null renderer, but headless with a screenshot needs real pixels and
    // so takes the SDL path.
    const bool useWindow = !options.headless || !options.screenshot.empty();
    // The driver variable must be set before the renderer is created, because SDL reads it when
    // its video part starts.
    if (useWindow) {
        // Headless screenshots draw through SDL's offscreen driver.
        if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::render::SdlRenderer::Options windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        auto sdl = engine::render::SdlRenderer::Create(windowOptions);
        if (!sdl) {
            std::cerr << "vellomar: cannot open a window (" << SDL_GetError() << "); try --headless\n";
            return 1;
        }
        // A borrowed pointer, taken before ownership moves to renderer. It stays null with the
        // null renderer, which is how the Input stage knows there are no window events to poll.
        window = sdl.get();
        renderer = std::move(sdl);
    } else {
        renderer = std::make_unique<engine::render::NullRenderer>();
    }

    input = std::make_unique<engine::input::Input>();
    application = std::make_unique<engine::core::Application>();
    if (options.headless) audio = std::make_unique<engine::audio::NullAudio>(*application);
    else audio = engine::audio::MixerAudio::Open(*application);
    layers = std::make_unique<engine::render::DrawLayers>(*renderer);
    // The polling system is added to the Input stage before StartHost adds the drain of the host's
    // answers. The layers must exist by now, as the draw system, the UI and the host use them.
    WireFrame();
    StartUiLayers();
    StartHost(dataFolder);

    StartupScene::Install(*store);
    if (!engine::core::Scenes::LoadStartup(StartupScene::Name)) return 1;
    if (!options.screenshot.empty()) layers->RequestScreenshot(options.screenshot);
    if (options.autoplay) autoplay = std::make_unique<Autoplay>(static_cast<int>(*options.autoplay));

    // An explicit --frames wins, even with autoplay; autoplay alone gives -1, which means no
    // limit; otherwise 300 frames are run.
    if (options.headless) RunHeadless(options.frames.value_or(autoplay ? -1 : DefaultHeadlessFrames));
    else RunWindow();

    if (!options.screenshot.empty() && !layers->ScreenshotWritten()) {
        std::cerr << "vellomar: the screenshot " << options.screenshot << " was not written\n";
        return 1;
    }
    // A run cut short by a quit or by --frames has no stop reason, so the fallback text is printed
    // and the exit code is still 1.
    if (autoplay && !autoplay->Done()) {
        std::cerr << "vellomar: autoplay stopped after " << autoplay->LevelsWon() << " won: "
                  << autoplay->Stopped().value_or("the run ended before the road did") << "\n";
        return 1;
    }
    if (LoadingFailed()) {
        std::cerr << "vellomar: loading failed; see the log\n";
        return 1;
    }
    return 0;
}

// Asks the loading procedure itself rather than the current one, so a failure is still seen if
// another procedure is running by then.
bool Program::LoadingFailed() {
    engine::framework::ProcedureComponent* procedures = GameEntry::Procedure();
    const auto* loading = procedures != nullptr ? procedures->GetProcedure<ProcedureLoading>() : nullptr;
    return loading != nullptr && loading->LoadingFailed();
}

// Not a plain query: it advances the autoplay by one step, so call it once per frame. It is true
// for both a finished and a stopped road; Run tells them apart with Done().
bool Program::AutoplayOver() {
    if (!autoplay) return false;
    autoplay->Frame();
    return autoplay->Done() || autoplay->Stopped().has_value();
}

void Program::WireFrame() {
    application->AddFrameSystem(FrameStage::Input, [this] {
        if (window) {
            const auto designSize = engine::render::Renderer::DesignSize;
            window->PollEvents([this, designSize](const SDL_Event& event) {
                // Events with no translation are dropped. Positions are translated against the
                // fixed design size, not the window's own.
                if (auto translated = engine::input::SdlInput::Translate(event, designSize))
                    input->Post(std::move(*translated));
            });
        }
        // Comes after the polling, so events posted just above belong to the frame that begins
        // here.
        input->BeginFrame();
        if (input->QuitRequested()) application->Quit();
        // Worked out anew each frame and false without a host. The host is created after this
        // system is registered, so the pointer is tested when the frame runs.
        hostTookInput = desktopHost && desktopHost->Frame(*input);
        if (hostTookInput) input->Claim();
    });
    application->AddFrameSystem(FrameStage::Draw, [this] {
        // The screenshot is of the last frame: ask for it again each frame so the last one is kept.
        if (!options.screenshot.empty() && (options.frames || options.autoplay))
            layers->RequestScreenshot(options.screenshot);
        layers->DrawFrame();
    });
}

// The toolkit takes the pointer before the built-in UI, so it is made first; each draws what is its own.
void Program::StartUiLayers() {
    toolkitRoot = std::make_unique<engine::toolkit::Root>();
    builtInUi = std::make_unique<engine::ugui::BuiltInUi>(*application, *input, *layers);
    engine::ugui::EventSystem::SetPressTakenElsewhere(
        [root = toolkitRoot.get()](const engine::input::PointerEvent& press) { return root->OwnsPointer(press.pointerId); });
    // Passed as a lambda so that each layer reads the flag's value for the current frame, not a
    // copy from setup.
    toolkitRoot->SetFrameTakenElsewhere([this] { return hostTookInput; });
    builtInUi->SetFrameTakenElsewhere([this] { return hostTookInput; });
    worldPass = std::make_unique<engine::render::WorldPass>(*layers);
    // Renderers that the canvas pass or the toolkit draws are left out here; otherwise they would
    // be drawn a second time by the world pass.
    worldPass->SetSkip([](const engine::render::ObjectRenderer& renderer) {
        return engine::ugui::CanvasPass::DrawsRenderer(renderer) || engine::toolkit::Graph::IsHosted(renderer);
    });
}

// The host answers through a queue drained once the frame's input has been dispatched, never inside a call.
void Program::StartHost(const std::filesystem::path& dataFolder) {
    // The queue and its drain exist even with --host none; in that case nothing is installed in
    // the registry.
    hostCallbacks = std::make_unique<engine::host::HostCallbackQueue>();
    if (options.host == "desktop") {
        engine::host::DesktopHost::Options hostOptions;
        hostOptions.locale = options.locale;
        hostOptions.dataFolder = dataFolder;
        desktopHost = std::make_unique<engine::host::DesktopHost>(*hostCallbacks, *layers, hostOptions);
        // The destructor removes the host under this same class name, so the two must stay in
        // step.
        engine::host::HostRegistry::Install(std::string(engine::host::HostContract::ActivityClass), *desktopHost);
    }
    application->AddFrameSystem(FrameStage::Input, [this] { hostCallbacks->Drain(); });
}

// A negative count runs until the autoplay is over.
void Program::RunHeadless(long frames) {
    // With --frames 0 no step is run at all.
    for (long i = 0; (frames < 0 || i < frames) && !application->isQuitRequested(); ++i) {
        application->Step();
        if (AutoplayOver()) break;
    }
}

// Steps with measured time and sleeps to hold the frame rate. The time given to a step runs from
// one frame's start to the next and so includes the sleep.
void Program::RunWindow() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frames = 0;
    while (!application->isQuitRequested() && (!options.frames || frames < *options.frames)) {
        const auto frameStart = Clock::now();
        const double measured = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        // The first measurement would be close to zero, as last was set just before the loop, so
        // the first frame gets the fixed length instead.
        application->StepMeasured(frames == 0 ? engine::core::Time::HeadlessFrameLength() : measured);
        ++frames;
        if (AutoplayOver()) break;
        const auto target = std::chrono::duration<double>(engine::core::Time::HeadlessFrameLength());
        const auto spent = Clock::now() - frameStart;
        // With a 16 ms target, for example, a frame that took 5 ms sleeps for 11. One that took 20
        // ms doesn't sleep, and the next step receives the longer time; there are no extra steps
        // to catch up.
        if (spent < target) std::this_thread::sleep_for(target - spent);
    }
}

}  // namespace startup
