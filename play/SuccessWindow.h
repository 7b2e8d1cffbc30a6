#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/UIFrameWork/UIBaseWindow.h"
#include "data/XlsxInfo/LevelConfigInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/CanvasGroup.h"
#include "engine/ugui/Image.h"
#include "engine/ugui/Text.h"
#include "play/BoxType.h"

class LocalizationText;

// The popup of a won level. It pays the level's coins and furniture coins as it shows, offers the
// video that triples the coins, moves the level-box and journey bars, settles the level, and then
// opens the boxes this win completed one after another before "next" or "home". Most of its work
// runs from the events of its show clip, in this order: RefreshTheme, RefreshLevelBox,
// RefreshJourneyBox, PlayPopupSound, RefreshLevelBoxProgress, RefreshJourneyBoxProgress (which
// settles the level), OnButtonCanTouch (which frees the home and next buttons).
class SuccessWindow : public UIFrameWork::UIBaseWindow {
public:
    static constexpr const char* Name = "SuccessWindow";
    static constexpr const char* AnimatorPath = "Animators/SuccessWindow";
    static constexpr const char* ThemeBackgroundPrefix = "Sprites/Theme/背景";
    static constexpr int WinSound = 7;
    static constexpr int WinPopupSound = 12;
    static constexpr int ClickSound = 4;
    // The level whose stored value after a settlement opens the rating prompt.
    static constexpr int RateUsLevel = 6;
    static constexpr float BarSeconds = 1.0f;
    static constexpr float CountUpSeconds = 1.2f;
    static constexpr float PulseStep = 0.105f;

    // A box track's bar for one win: the row at the stored index, its target T and span S, and the
    // bar before and after the win. A missing row reads as a full bar with no text.
    struct Track {
        bool found = false;
        int rowId = 0;
        int target = 0;
        int span = 0;
        float beforeFill = 1;
        float afterFill = 1;
        std::string beforeText;
        std::string afterText;
    };

    // Set by the scene.
    engine::core::Ref<engine::ugui::Text> txtRewardCoin;
    engine::core::Ref<engine::ugui::Text> txtRewardFlower;
    engine::core::Ref<engine::core::Transform> trRewardCoin;
    engine::core::Ref<engine::core::Transform> trRewardFlower;
    engine::core::Ref<engine::core::GameObject> gaSingleButton;
    engine::core::Ref<engine::core::GameObject> gaDoubleButton;
    std::vector<engine::core::Ref<engine::ugui::Button>> btnHomes;
    std::vector<engine::core::Ref<engine::ugui::Button>> btnNexts;
    engine::core::Ref<LocalizationText> txtNextLevel;
    engine::core::Ref<engine::ugui::Text> txtLevelProgress;
    engine::core::Ref<engine::ugui::Text> txtJourneyProgress;
    engine::core::Ref<engine::ugui::Image> imgLevelProgress;
    engine::core::Ref<engine::ugui::Image> imgJourneyProgress;
    engine::core::Ref<engine::core::Transform> trLevelBox;
    engine::core::Ref<engine::core::Transform> trJourneyBox;
    engine::core::Ref<engine::ugui::Button> btnWatchVideo;
    engine::core::Ref<engine::core::Transform> trTitle;
    engine::core::Ref<engine::core::GameObject> gaButton;
    engine::core::Ref<engine::ugui::Image> themeBg;
    engine::core::Ref<engine::ugui::CanvasGroup> canvasGroup;
    std::optional<XlsxInfo::LevelConfigInfo> levelConfigInfo;
    // The boxes to open, in the order they were queued, each with its row id; one per kind.
    std::vector<std::pair<BoxType, int>> BoxLevelDic;

    SuccessWindow();
    ~SuccessWindow() override;

    UIFrameWork::WindowType WindowType() const override { return UIFrameWork::WindowType::Popup; }
    UIFrameWork::DisplayType DisplayType() const override { return UIFrameWork::DisplayType::Cover; }
    UIFrameWork::LucencyType LucencyType() const override { return UIFrameWork::LucencyType::Impenetrable; }

    void Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
              UIFrameWork::WindowHideAction hideAction, std::string showTrigger) override;
    // The show has played: the queued boxes open.
    void ShowComplete() override;
    using UIBaseWindow::Hide;

    void PlayShow();

    // Events of the show clip.
    void RefreshTheme();
    void RefreshLevelBox();
    void RefreshJourneyBox();
    void RefreshLevelBoxProgress();
    void RefreshJourneyBoxProgress();
    void PlayPopupSound();
    void OnButtonCanTouch();

    // Opens the next queued box with itself as the box's hide action; with none left the window
    // comes back and idles.
    void OnHideBoxWindow(const std::optional<UIFrameWork::WindowParameter>& windowParameter);

    // Home and next each leave once per show.
    void OnClickHome();
    void OnClickNext();
    void OnClickWatchVideo();
    void OnWatchVideoCallback();

    engine::core::Routine ChangeText(engine::core::Ref<engine::core::Transform> trTarget,
                                     engine::core::Ref<engine::ugui::Text> text, int sourceNum, int targetNum,
                                     float duration);
    engine::core::Routine AddProgress(engine::core::Ref<engine::ugui::Image> image, float start, float ended,
                                      float duration, engine::core::Ref<engine::ugui::Text> text, std::string content,
                                      engine::core::Ref<engine::core::Transform> trBox);

    // The coin text counts from source to target, adding target / duration a second, while the icon
    // and the text pulse in steps of pulseStep.
    static engine::core::Routine CountUp(engine::core::Ref<engine::core::Transform> trTarget,
                                         engine::core::Ref<engine::ugui::Text> text, int sourceNum, int targetNum,
                                         float duration, float pulseStep);

    // The bar of a track whose rows reach the given targets (row id to level or game): the span is
    // the row's target at firstIndex, else the difference to the previous row.
    static Track ComputeTrack(const std::map<int, int>& targets, int index, int firstIndex, int level);
    // Whether a won level sends its own milestone event.
    static bool IsMilestone(int level);

protected:
    void Start() override;

private:
    // The stored current level.
    static int CurrentLevel();
    const Track& LevelTrack();
    const Track& JourneyTrack();
    void SetButtonsTouchable(bool touchable);
    void GoHome();

    std::optional<Track> levelTrack;
    std::optional<Track> journeyTrack;
    bool leaving = false;
    bool videoWatched = false;
};
