#pragma once

#include <optional>
#include <string>

#include "app/UIFrameWork/UIBaseWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/CanvasGroup.h"

// The confirmation that leaving or restarting the level costs a life. It lives on the top layer, over
// the failed and time-out windows that open it with their own hide as its hide action: close hides it
// alone, restart hides both, home leaves the play scene with both still showing.
class LostStrengthWindow : public UIFrameWork::UIBaseWindow {
public:
    static constexpr const char* Name = "LostStrengthWindow";
    static constexpr float FadeInDuration = 0.167f;
    static constexpr float FadeOutDuration = 0.38f;

    // Set by the scene.
    engine::core::Ref<engine::ugui::Button> btnClose;
    engine::core::Ref<engine::ugui::Button> btnCloseAll;
    engine::core::Ref<engine::ugui::Button> btnHome;
    engine::core::Ref<engine::ugui::Button> btnRestart;
    engine::core::Ref<engine::ugui::CanvasGroup> canvasGroup;
    // Takes the presses while the window fades out.
    engine::core::Ref<engine::core::GameObject> gaTouchMask;

    UIFrameWork::WindowType WindowType() const override { return UIFrameWork::WindowType::Top; }
    UIFrameWork::DisplayType DisplayType() const override { return UIFrameWork::DisplayType::Cover; }
    UIFrameWork::LucencyType LucencyType() const override { return UIFrameWork::LucencyType::Impenetrable; }

    void Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
              UIFrameWork::WindowHideAction hideAction, std::string showTrigger) override;
    using UIBaseWindow::Hide;
    void Hide(std::string hideTrigger, bool invokeHideAction) override;

    void OnClickClose();
    // Once per show: a second tap would spend a second life and end the level twice.
    void OnClickHome();
    // Needs unlimited lives or more than one life; otherwise the lives window opens.
    void OnClickRestart();
    void Restart();

protected:
    void Start() override;

private:
    bool homeTaken = false;
};
