#pragma once

#include <optional>
#include <string>

#include "app/UIFrameWork/UIBaseWindow.h"
#include "engine/core/Ref.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/CanvasGroup.h"
#include "engine/ugui/PointerDownHandler.h"
#include "engine/ugui/PointerUpHandler.h"
#include "engine/ugui/Text.h"

// The tray filled up without a triple: play on for coins, which moves tray tiles to the place row, or
// give up through the leave confirmation. Holding a finger on the window fades it so the board
// beneath shows.
class FailedWindow : public UIFrameWork::UIBaseWindow,
                     public engine::ugui::PointerDownHandler,
                     public engine::ugui::PointerUpHandler {
public:
    static constexpr const char* Name = "FailedWindow";
    static constexpr int PlayOnCoins = 60;
    static constexpr float FadeDuration = 0.2f;
    // Above it no failure is reported by level.
    static constexpr int LastReportedLevel = 50;

    // Set by the scene.
    engine::core::Ref<engine::ugui::Button> btnGiveUp;
    engine::core::Ref<engine::ugui::Button> btnRetry;
    engine::core::Ref<engine::ugui::Text> txt;
    engine::core::Ref<engine::ugui::CanvasGroup> popupGroup;
    engine::core::Ref<engine::ugui::CanvasGroup> fadeOutGroup;
    // popupGroup's alpha while the window is held.
    float fade = 0.8f;

    UIFrameWork::WindowType WindowType() const override { return UIFrameWork::WindowType::Popup; }
    UIFrameWork::DisplayType DisplayType() const override { return UIFrameWork::DisplayType::Cover; }
    UIFrameWork::LucencyType LucencyType() const override { return UIFrameWork::LucencyType::Impenetrable; }

    void Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
              UIFrameWork::WindowHideAction hideAction, std::string showTrigger) override;
    using UIBaseWindow::Hide;

    void OnClickGiveUp();
    void OnClickRetry();
    // The leave confirmation's hide action: a restart hides this window with it.
    void OnHideLostStrengthWindow(const std::optional<UIFrameWork::WindowParameter>& windowParameter);

    void OnPointerDown(engine::ugui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ugui::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    // Both groups from their current alphas.
    void FadeGroups(float popupAlpha, float fadeOutAlpha);
};
