#pragma once

#include <optional>
#include <string>

#include "app/UIFrameWork/UIBaseWindow.h"
#include "engine/core/Ref.h"
#include "engine/ugui/Button.h"

// The daily challenge's time ran out: buy another minute for coins, or give up through the leave
// confirmation.
class TimeOutWindow : public UIFrameWork::UIBaseWindow {
public:
    static constexpr const char* Name = "TimeOutWindow";
    static constexpr int RetryCoins = 60;

    // Set by the scene.
    engine::core::Ref<engine::ugui::Button> btnGiveUp;
    engine::core::Ref<engine::ugui::Button> btnRetry;

    UIFrameWork::WindowType WindowType() const override { return UIFrameWork::WindowType::Popup; }
    UIFrameWork::DisplayType DisplayType() const override { return UIFrameWork::DisplayType::Cover; }
    UIFrameWork::LucencyType LucencyType() const override { return UIFrameWork::LucencyType::Impenetrable; }

    void Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
              UIFrameWork::WindowHideAction hideAction, std::string showTrigger) override;
    using UIBaseWindow::Hide;

    void OnClickGiveUp();
    // With too few coins the shop opens, as the failed window's play-on does.
    void OnClickRetry();
    void OnHideLostStrengthWindow(const std::optional<UIFrameWork::WindowParameter>& windowParameter);

protected:
    void Start() override;
};
