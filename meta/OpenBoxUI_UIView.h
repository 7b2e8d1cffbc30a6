#pragma once

#include <any>

#include "app/BaseUIView.h"
#include "engine/core/Ref.h"
#include "meta/FlyItemInfo.h"

namespace GamePackage {
class UI_OpenBoxUI;
}

namespace GameMain {

class MainUI_UIView;

// The full timed chest's box: its reward icon rises from the chest button into the window, the
// amount shows, and OK pays the box once and sends the next box's reward flying into the button.
class OpenBoxUI_UIView final : public BaseUIView {
public:
    // The picture of unlimited lives, whose amount is a duration in seconds.
    static constexpr std::string_view LivesIcon = "体力标";
    static constexpr float RiseDelaySeconds = 1;
    static constexpr float RiseSeconds = 1;

    static void Register();

    engine::core::Ref<GamePackage::UI_OpenBoxUI> openBoxUI;

    void Awake(const std::any& pramData) override;
    void OnEnable() override;
    void OnLanguage() override;
    void OnDisable() override {}

    void OnShowRewardEffect();
    void ShowOriEffect(const FlyItemInfo& info);
    void OnShowInfo(const FlyItemInfo& info);
    void OnReceiveBox();
    void BlockEndEffect();

private:
    MainUI_UIView* Main() const;
};

}  // namespace GameMain
