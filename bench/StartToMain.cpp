// The whole start of the game, headless: the start-up scene built, the loading sequence run, the
// home procedure entered, to the first frame that shows the main screen. Frames are stepped as fast
// as they compute, so the game's own waits (at least 1.8 s of loading bar) cost no wall time; what
// remains is the work. The budget is 0.3 s; "of_budget" is the share of it one start uses.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameEntry.h"
#include "app/ProcedureMain.h"
#include "app/UIManager.h"
#include "bench/support/RatioReporter.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/framework/ProcedureComponent.h"
#include "engine/input/Input.h"
#include "engine/net/StreamingAssets.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/NullRenderer.h"
#include "engine/store/PreferenceStore.h"
#include "engine/toolkit/Root.h"
#include "engine/ugui/BuiltInUi.h"
#include "engine/ugui/EventSystem.h"
#include "platform/PlatformRun.h"
#include "startup/Program.h"
#include "startup/StartupScene.h"

namespace {

constexpr double BudgetSeconds = 0.3;
// Far beyond a start that works; a start that never reaches the main screen is an error.
constexpr int FrameLimit = 3000;

bool MainScreenShows() {
    engine::framework::ProcedureComponent* procedures = GameEntry::Procedure();
    GameMain::UIManager* manager = GameEntry::UIManager();
    return procedures != nullptr && dynamic_cast<ProcedureMain*>(procedures->CurrentProcedure()) != nullptr &&
           manager != nullptr && manager->GetShowingUI("MainUI_UIView") != nullptr;
}

// One run of the program as the headless executable makes it, with a fresh in-memory store.
class HeadlessGame {
public:
    HeadlessGame() {
        PlatformRun::Reset();
        application = std::make_unique<engine::core::Application>();
        layers = std::make_unique<engine::render::DrawLayers>(renderer);
        audio = std::make_unique<engine::audio::NullAudio>(*application);
        toolkitRoot = std::make_unique<engine::toolkit::Root>();
        builtInUi = std::make_unique<engine::ugui::BuiltInUi>(*application, input, *layers);
        engine::ugui::EventSystem::SetPressTakenElsewhere(
            [root = toolkitRoot.get()](const engine::input::PointerEvent& press) {
                return root->OwnsPointer(press.pointerId);
            });
        application->AddFrameSystem(engine::core::FrameStage::Input, [this] { input.BeginFrame(); });
        application->AddFrameSystem(engine::core::FrameStage::Draw, [this] { layers->DrawFrame(); });
        startup::StartupScene::Install(*store);
        engine::core::Scenes::LoadStartup(startup::StartupScene::Name);
    }
    ~HeadlessGame() {
        engine::ugui::EventSystem::SetPressTakenElsewhere({});
        builtInUi.reset();
        toolkitRoot.reset();
        application.reset();
        startup::StartupScene::Uninstall();
        PlatformRun::Reset();
    }

    // The frames it took, or -1 past the limit.
    int RunToMain() {
        for (int frame = 1; frame <= FrameLimit; ++frame) {
            application->Step();
            if (MainScreenShows()) return frame;
        }
        return -1;
    }

private:
    std::unique_ptr<engine::store::PreferenceStore> store = engine::store::PreferenceStore::InMemory();
    engine::render::NullRenderer renderer;
    engine::input::Input input;
    std::unique_ptr<engine::core::Application> application;
    std::unique_ptr<engine::render::DrawLayers> layers;
    std::unique_ptr<engine::audio::NullAudio> audio;
    std::unique_ptr<engine::toolkit::Root> toolkitRoot;
    std::unique_ptr<engine::ugui::BuiltInUi> builtInUi;
};

void StartToMain(benchmark::State& state) {
    const char* assets = std::getenv("VELLOMAR_ASSETS");
    engine::core::Resources::SetRoot(std::filesystem::path(assets ? assets : VELLOMAR_SOURCE_ASSETS) / "Resources");
    const char* bundles = std::getenv("VELLOMAR_STREAMING_ASSETS");
    engine::net::StreamingAssets::SetRoot(bundles ? std::filesystem::path(bundles)
                                                  : startup::Program::DefaultStreamingAssets());
    double seconds = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        HeadlessGame game;
        frames = game.RunToMain();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (frames < 0) {
            state.SkipWithError("the main screen did not show");
            return;
        }
    }
    state.counters["frames"] = frames;
    state.counters["of_budget"] = seconds / static_cast<double>(state.iterations()) / BudgetSeconds;
}
BENCHMARK(StartToMain)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv, {}); }
