#pragma once

#include <any>
#include <functional>
#include <map>
#include <utility>

#include "app/BaseUIView.h"
#include "app/SceneChangeScreen.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/toolkit/Component.h"

namespace GamePackage {
class UI_ChangeSceneUI;
}
namespace engine::toolkit {
class Transition;
}

namespace GameMain {

// The overlay over a switch between the home screens and the play scene: two covers fade in, a grid
// of flowers opens from the top-left corner outwards and a tip of the day shows; OnExit plays the
// ending, runs the procedure's action and closes it.
class ChangeSceneUI_UIView final : public BaseUIView, public SceneChangeScreen {
public:
    // One flower per cell of this many screen pixels.
    static constexpr int FlowerCell = 1000;
    static constexpr int EnterSound = 13;
    static constexpr float CoverFadeSeconds = 0.25f;
    static constexpr float CoverFadeDelay = 0.2f;
    static constexpr float ExitPollSeconds = 0.1f;
    static constexpr float ExitPauseSeconds = 0.5f;

    // Grid key: (row, column).
    using FlowerKey = std::pair<int, int>;

    ChangeSceneUI_UIView();

    static void Register();

    void Awake(const std::any& pramData) override;
    void OnEnable() override;
    void OnDisable() override {}
    // The day's tip in the current language.
    void OnLanguage() override;
    // A second call while an exit runs is ignored, so the action runs once.
    void OnExit(std::function<void()> action) override;
    void OnCLose();

    GamePackage::UI_ChangeSceneUI* changeSceneUI() const { return root.Get(); }
    engine::toolkit::Transition* bgTrans() const { return background.Get(); }

    // The time over which all flowers open.
    float changeSceneTime;
    std::map<FlowerKey, engine::core::Ref<engine::toolkit::Component>> flowerComs;
    // The largest row or column index of any flower built so far; it only grows.
    int maxTimes = 0;
    std::function<void()> closeAction;

private:
    void CreateFlowers();
    engine::core::Routine EnterIenumrator();
    engine::core::Routine ExitIenumrator();

    engine::core::Ref<GamePackage::UI_ChangeSceneUI> root;
    engine::core::Ref<engine::toolkit::Transition> background;
    bool exiting = false;
};

}  // namespace GameMain
