#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/UIFrameWork/UIManager.h"
#include "data/ConfigManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerSettingComponent.h"
#include "data/PlayerSettingEnum.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/framework/EventComponent.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ugui/BuiltInUi.h"
#include "engine/ugui/Screen.h"
#include "play/GameData.h"
#include "play/GameWindow.h"
#include "play/VellomarScene.h"
#include "tests/store/TempFolder.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/ResourceCopy.h"

namespace scene_testing {

using support::ResourceCopy;

// The harness with the built-in UI and the services the play scene reaches (events, settings,
// language, tables, player records), as the start-up side holds them when the home procedure loads
// the play scene. The scene itself is loaded by LoadScene.
class SceneTest : public ::testing::Test {
protected:
    // offscreen: the built-in UI draws into a 1080 x 1920 SDL window of the offscreen driver (Shoot)
    // instead of the harness's null renderer.
    explicit SceneTest(bool offscreen = false)
        : screen(offscreen ? OpenScreen() : nullptr),
          screenLayers(screen ? std::make_unique<engine::render::DrawLayers>(*screen) : nullptr),
          ui(app.App(), app.Input(), screenLayers ? *screenLayers : app.Layers()) {
        GameData::Reload();
        GameData::IsDaily = false;
        GameData::dailyConfig.reset();
        engine::core::GameObject& object = engine::core::GameObject::Create("Entry");
        object.AddComponent<engine::framework::EventComponent>();
        settings = &object.AddComponent<PlayerSettingComponent>(app.Store());
        object.AddComponent<LanguageDataComponent>();
        auto& config = object.AddComponent<ConfigManager>();
        std::string error;
        config.journeyConfigDic = ConfigManager::LoadConfig<XlsxInfo::JourneyConfig>(error);
        config.dailyConfigDic = ConfigManager::LoadConfig<XlsxInfo::DailyConfig>(error);
        players = &object.AddComponent<PlayerDataManager>();
        players->propInfo.InitPropInfo();
        VellomarScene::Register();
    }
    ~SceneTest() override {
        GameData::Reload();
        engine::ugui::Screen::ResetSize();
    }

    void SetLevel(int level) { settings->SaveSetting(PlayerSettingEnum::LevelId, level); }
    void SetPropCount(int id, int count) {
        players->propInfo.OnPropNumChange(id, count - players->propInfo.GetPropNum(id));
    }

    // Asks for the scene and steps until the load is done (the scene's first frame follows).
    void LoadScene() {
        auto operation = engine::core::Scenes::LoadAdditive(VellomarScene::Name);
        ASSERT_TRUE(operation);
        ASSERT_TRUE(app.RunUntil([&] { return operation->isDone(); }, 1));
    }
    void UnloadScene() {
        auto operation = engine::core::Scenes::Unload(VellomarScene::Name);
        ASSERT_TRUE(operation);
        ASSERT_TRUE(app.RunUntil([&] { return operation->isDone(); }, 1));
    }

    static std::unique_ptr<engine::render::SdlRenderer> OpenScreen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::render::SdlRenderer::Options options;
        options.width = 1080;
        options.height = 1920;
        return engine::render::SdlRenderer::Create(options);
    }

    UIFrameWork::UIManager& Manager() { return UIFrameWork::UIManager::Instance(); }
    GameWindow* Window() { return Manager().GetWindow<GameWindow>(GameWindow::Name); }

    // Draws one frame of the offscreen window and writes it to path; false when it was not written.
    bool Shoot(const std::string& path) {
        if (!screenLayers) return false;
        screenLayers->RequestScreenshot(path);
        screenLayers->DrawFrame();
        return screenLayers->ScreenshotWritten();
    }

    ResourceCopy resources;
    support::HeadlessApp app;
    std::unique_ptr<engine::render::SdlRenderer> screen;
    std::unique_ptr<engine::render::DrawLayers> screenLayers;
    engine::ugui::BuiltInUi ui;
    PlayerSettingComponent* settings = nullptr;
    PlayerDataManager* players = nullptr;
};

}  // namespace scene_testing
