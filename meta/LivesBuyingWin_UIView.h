#pragma once

#include <any>

#include "app/BaseUIView.h"
#include "engine/core/Ref.h"

namespace GamePackage {
class UI_LivesBuyingWin;
}

namespace GameMain {

// The lives window: the lives and the time to the next one, refreshed every second, and a refill to
// five lives for coins; short of coins it opens the shop over itself.
class LivesBuyingWin_UIView final : public BaseUIView {
public:
    static constexpr int RefillPrice = 200;

    static void Register();

    void Awake(const std::any& pramData) override;
    void OnEnable() override { Reflashdisplay(); }
    void OnDisable() override {}
    void OnLanguage() override;
    void UpdateBySecond() override { Reflashdisplay(); }
    void Reflashdisplay();
    void BuyLives();

    GamePackage::UI_LivesBuyingWin* livesBuyingWin() const { return root.Get(); }

private:
    engine::core::Ref<GamePackage::UI_LivesBuyingWin> root;
};

}  // namespace GameMain
