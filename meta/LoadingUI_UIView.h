#pragma once

#include <any>

#include "app/BaseUIView.h"
#include "app/LoadingScreen.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace LoadingPackage {
class UI_LoadingUI;
}

namespace GameMain {

// The loading screen from start-up until the home screens stand: its bar starts at 0 each time it
// shows and follows SetProgress; LateClose plays its leaving transition and closes it.
class LoadingUI_UIView final : public BaseUIView, public LoadingScreen {
public:
    static constexpr float ProgressSeconds = 0.3f;

    static void Register();

    void Awake(const std::any& pramData) override;
    void OnEnable() override;
    void OnDisable() override {}
    // A new value replaces a move still under way, going on from where the bar stands.
    void SetProgress(int val) override;
    void LateClose() override;
    void OnLoadingClose();

    LoadingPackage::UI_LoadingUI* loadingUI() const { return root.Get(); }

private:
    engine::core::Ref<LoadingPackage::UI_LoadingUI> root;
    engine::tween::Tween progressTween;
};

}  // namespace GameMain
