#pragma once

#include <any>

#include "app/BaseUIView.h"
#include "engine/core/Ref.h"

namespace GamePackage {
class UI_ChestProgressPopUI;
}

namespace GameMain {

// The timed chest's popup: the banked blocks of the current box against its target, the box's
// reward, the time left in the period (refreshed every second) and a button that starts the
// current level. It only reads the chest.
class ChestProgressPopUI_UIView final : public BaseUIView {
public:
    // The reward type counted in seconds of unlimited lives.
    static constexpr int LivesRewardType = 4;

    static void Register();

    void Awake(const std::any& pramData) override;
    void OnEnable() override;
    void OnDisable() override {}
    void OnLanguage() override;
    void UpdateBySecond() override;
    void StartGame();

    GamePackage::UI_ChestProgressPopUI* chestProgressPopUI() const { return root.Get(); }

private:
    void Reflashdisplay();

    engine::core::Ref<GamePackage::UI_ChestProgressPopUI> root;
    bool missingRowLogged = false;
};

}  // namespace GameMain
