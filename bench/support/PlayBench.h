#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/UIFrameWork/UIManager.h"
#include "data/ConfigManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerSettingComponent.h"
#include "data/PlayerSettingEnum.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/FrameStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/framework/EventComponent.h"
#include "engine/input/Input.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/Renderer.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ugui/BuiltInUi.h"
#include "platform/PlatformRun.h"
#include "play/GameData.h"
#include "play/GameWindow.h"
#include "play/VellomarScene.h"

namespace bench {

// The largest shipped board: level 36's third stage, file 03603 (74 plain tiles and 16 stacked ones
// on four layers).
constexpr int LargestLevel = 36;
constexpr int LargestStageIndex = 2;
constexpr int LargestStageFile = 3603;

// The play scene over the services the start-up side holds when the home procedure loads it: an
// in-memory store, a seeded random source, no host, silent audio, the shipped resources, and frames
// of exactly 1 / targetFrameRate drawn through the given renderer.
class PlayBench {
public:
    explicit PlayBench(engine::render::Renderer& renderer)
        : store(engine::store::PreferenceStore::InMemory()),
          application(std::make_unique<engine::core::Application>()),
          layers(std::make_unique<engine::render::DrawLayers>(renderer)),
          audio(std::make_unique<engine::audio::NullAudio>(*application)) {
        engine::core::Random::Seed(12345);
        engine::core::Resources::SetRoot(std::string(VELLOMAR_SOURCE_ASSETS) + "/Resources");
        PlatformRun::Reset();
        application->AddFrameSystem(engine::core::FrameStage::Input, [this] { input.BeginFrame(); });
        application->AddFrameSystem(engine::core::FrameStage::Draw, [this] { layers->DrawFrame(); });
        ui = std::make_unique<engine::ugui::BuiltInUi>(*application, input, *layers);
        GameData::Reload();
        GameData::IsDaily = false;
        engine::core::GameObject& entry = engine::core::GameObject::Create("Entry");
        entry.AddComponent<engine::framework::EventComponent>();
        settings = &entry.AddComponent<PlayerSettingComponent>(*store);
        entry.AddComponent<LanguageDataComponent>();
        auto& config = entry.AddComponent<ConfigManager>();
        std::string error;
        config.journeyConfigDic = ConfigManager::LoadConfig<XlsxInfo::JourneyConfig>(error);
        config.dailyConfigDic = ConfigManager::LoadConfig<XlsxInfo::DailyConfig>(error);
        entry.AddComponent<PlayerDataManager>().propInfo.InitPropInfo();
        VellomarScene::Register();
    }
    ~PlayBench() {
        // Objects go first, while the services their OnDestroy may reach still stand.
        ui.reset();
        application.reset();
        audio.reset();
        layers.reset();
        GameData::Reload();
        PlatformRun::Reset();
    }
    PlayBench(const PlayBench&) = delete;
    PlayBench& operator=(const PlayBench&) = delete;

    void Step() { application->Step(); }
    // Steps until the condition holds, at most `seconds` of frame time.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        const double end = engine::core::Time::realtimeSinceStartup() + seconds;
        while (!condition()) {
            if (engine::core::Time::realtimeSinceStartup() >= end) return false;
            application->Step();
        }
        return true;
    }
    void StepSeconds(double seconds) {
        const double end = engine::core::Time::realtimeSinceStartup() + seconds;
        while (engine::core::Time::realtimeSinceStartup() < end) application->Step();
    }

    GameWindow* Window() const {
        return UIFrameWork::UIManager::Instance().GetWindow<GameWindow>(GameWindow::Name);
    }

    // The scene with `level` as the player's level, its first stage built and flown in.
    bool OpenLevel(int level) {
        settings->SaveSetting(PlayerSettingEnum::LevelId, level);
        auto operation = engine::core::Scenes::LoadAdditive(VellomarScene::Name);
        if (!operation || !RunUntil([&] { return operation->isDone(); }, 1)) return Fail("the play scene did not load");
        if (!RunUntil([this] { return Window() && Window()->IsInvoking("PlayMoveIn"); }, 3))
            return Fail("the first stage was not built");
        StepSeconds(3);
        return true;
    }

    // A later stage as the game loads it after a cleared one: built to its end, its completion run.
    bool LoadStage(int level, int index) {
        GameWindow* window = Window();
        if (!window) return Fail("no play window");
        built = false;
        window->ProLoadLevel(level, index, [this] { built = true; }, -1);
        return RunUntil([this] { return built; }, 2) || Fail("the stage was not built");
    }

    // The largest board open and its tiles at rest after their slide in.
    bool OpenLargestBoard() {
        if (!OpenLevel(LargestLevel) || !LoadStage(LargestLevel, LargestStageIndex)) return false;
        Window()->LoadLevel();
        StepSeconds(2);
        return true;
    }

private:
    static bool Fail(const std::string& what) {
        engine::core::Log::Error("bench: " + what);
        return false;
    }

    std::unique_ptr<engine::store::PreferenceStore> store;
    engine::input::Input input;
    std::unique_ptr<engine::core::Application> application;
    std::unique_ptr<engine::render::DrawLayers> layers;
    std::unique_ptr<engine::audio::NullAudio> audio;
    std::unique_ptr<engine::ugui::BuiltInUi> ui;
    PlayerSettingComponent* settings = nullptr;
    bool built = false;
};

}  // namespace bench
