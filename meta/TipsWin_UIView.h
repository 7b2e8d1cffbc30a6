#pragma once

#include <any>

#include "app/BaseUIView.h"
#include "engine/core/Ref.h"

namespace GamePackage {
class UI_TipsWin;
}

namespace GameMain {

// The furniture-coins prompt: its level button starts the current level (the window stays until the
// home procedure clears the screens); its close button and the close mask close it.
class TipsWin_UIView final : public BaseUIView {
public:
    static void Register();

    void Awake(const std::any& pramData) override;
    void OnEnable() override {}
    void OnDisable() override {}
    void OnLanguage() override;
    void Reflashdisplay() {}

    GamePackage::UI_TipsWin* tipsWin() const { return root.Get(); }

private:
    void OnLevelClick();

    engine::core::Ref<GamePackage::UI_TipsWin> root;
};

}  // namespace GameMain
