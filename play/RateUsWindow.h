#pragma once

#include "app/UIFrameWork/UIBaseWindow.h"
#include "engine/core/Ref.h"
#include "engine/ugui/Button.h"

// Asks the player to rate the game: like-it hands over to the host's in-app rating flow; both close
// buttons only hide. It stores nothing, plays no sound and sends no event.
class RateUsWindow : public UIFrameWork::UIBaseWindow {
public:
    static constexpr const char* Name = "RateUsWindow";
    static constexpr const char* AnimatorPath = "Animators/RateUsWindow";

    // Set by the scene.
    engine::core::Ref<engine::ugui::Button> btnLikeIt;
    engine::core::Ref<engine::ugui::Button> btnClose;
    engine::core::Ref<engine::ugui::Button> btnClose1;

    RateUsWindow();
    ~RateUsWindow() override;

    UIFrameWork::WindowType WindowType() const override { return UIFrameWork::WindowType::Popup; }
    UIFrameWork::DisplayType DisplayType() const override { return UIFrameWork::DisplayType::Cover; }
    UIFrameWork::LucencyType LucencyType() const override { return UIFrameWork::LucencyType::Impenetrable; }
    using UIBaseWindow::Hide;

    void OnClickLikeIt();
    void OnClickClose();

protected:
    void Start() override;
};
