#pragma once

#include <any>

#include "app/BaseUIView.h"
#include "engine/core/Ref.h"

namespace GamePackage {
class UI_PlaceUI;
}

namespace GameMain {

// The placing screen under the main screen: the room being decorated, the bar of colour variants,
// the cost pop-up and the finish button. Home decoration drives it.
class PlaceUI_UIView final : public BaseUIView {
public:
    static void Register();

    void Awake(const std::any& pramData) override;
    // Texts of the finish button and of the bar's description, and the screen's sparkle effect.
    void OnEnable() override;
    void OnDisable() override {}

    GamePackage::UI_PlaceUI* GetPlaceUI() const { return mainUI.Get(); }

    engine::core::Ref<GamePackage::UI_PlaceUI> mainUI;
};

}  // namespace GameMain
