#pragma once

#include <optional>
#include <string>

#include "app/UIFrameWork/UIBaseWindow.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/Text.h"

// The popup of a won daily challenge: it pays the day's coins and furniture coins as it shows,
// offers the video that triples the coins, and leads home.
class DailyChallengeSuccessWindow : public UIFrameWork::UIBaseWindow {
public:
    static constexpr const char* Name = "DailyChallengeSuccessWindow";
    static constexpr const char* AnimatorPath = "Animators/DailyChallengeSuccessWindow";
    static constexpr int WinSound = 7;
    static constexpr int ClickSound = 4;
    static constexpr float CountUpSeconds = 1.2f;
    static constexpr float PulseStep = 0.1f;

    // Set by the scene.
    engine::core::Ref<engine::ugui::Text> txtRewardCoin;
    engine::core::Ref<engine::ugui::Text> txtRewardFlower;
    engine::core::Ref<engine::core::Transform> trRewardCoin;
    engine::core::Ref<engine::core::Transform> trRewardFlower;
    engine::core::Ref<engine::ugui::Button> btnHome;
    engine::core::Ref<engine::ugui::Button> btnWatchVideo;

    DailyChallengeSuccessWindow();
    ~DailyChallengeSuccessWindow() override;

    UIFrameWork::WindowType WindowType() const override { return UIFrameWork::WindowType::Popup; }
    UIFrameWork::DisplayType DisplayType() const override { return UIFrameWork::DisplayType::Cover; }
    UIFrameWork::LucencyType LucencyType() const override { return UIFrameWork::LucencyType::Impenetrable; }

    void Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
              UIFrameWork::WindowHideAction hideAction, std::string showTrigger) override;
    using UIBaseWindow::Hide;

    // Leaves once per show.
    void OnClickHome();
    void OnClickWatchVideo();
    void OnWatchVideoCallback();

    engine::core::Routine ChangeText(engine::core::Ref<engine::core::Transform> trTarget,
                                     engine::core::Ref<engine::ugui::Text> text, int sourceNum, int targetNum,
                                     float duration);

    // The day's date as the events carry it: "20250307".
    static std::string DateText(int year, int month, int day);

protected:
    void Start() override;

private:
    bool leaving = false;
    bool videoWatched = false;
    int rewardCoin = 0;
};
