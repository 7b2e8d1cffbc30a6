#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Application.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostCallbackQueue.h"
#include "engine/input/Input.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/WorldPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/store/PreferenceStore.h"
#include "engine/toolkit/Root.h"
#include "engine/ugui/BuiltInUi.h"
#include "startup/Autoplay.h"
#include "startup/CommandLine.h"

namespace startup {

// The composition root: makes the engine's services for a run, builds the start-up scene and runs
// the frames until the window closes, the game quits, the frame count is reached or the autoplay ends.
class Program {
public:
    explicit Program(const CommandLine& commandLine);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The process's exit code.
    int Run();

    // assets/ next to the executable, else the source tree's.
    static std::filesystem::path DefaultAssets();
    // The packed asset bundles: StreamingAssets/ next to the executable, else the build tree's.
    static std::filesystem::path DefaultStreamingAssets();

private:
    void RunWindow();
    void RunHeadless(long frames);
    void WireFrame();
    void StartUiLayers();
    void StartHost(const std::filesystem::path& dataFolder);
    // The run's loading stopped in its failure state.
    static bool LoadingFailed();
    // Moves the autoplay on after a frame; true once it has ended, either way.
    bool AutoplayOver();

    CommandLine options;
    std::unique_ptr<engine::store::PreferenceStore> store;
    std::unique_ptr<engine::render::Renderer> renderer;
    engine::render::SdlRenderer* window = nullptr;
    std::unique_ptr<engine::input::Input> input;
    std::unique_ptr<engine::core::Application> application;
    std::unique_ptr<engine::audio::AudioBackend> audio;
    std::unique_ptr<engine::render::DrawLayers> layers;
    std::unique_ptr<engine::render::WorldPass> worldPass;
    std::unique_ptr<engine::toolkit::Root> toolkitRoot;
    std::unique_ptr<engine::ugui::BuiltInUi> builtInUi;
    std::unique_ptr<engine::host::HostCallbackQueue> hostCallbacks;
    std::unique_ptr<engine::host::DesktopHost> desktopHost;
    std::unique_ptr<Autoplay> autoplay;
    // Whether the desktop host's overlay took this frame's pointer and keys.
    bool hostTookInput = false;
};

}  // namespace startup
