#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/UIFrameWork/UIBaseWindow.h"
#include "data/XlsxInfo/JourneyConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/Image.h"
#include "engine/ugui/Text.h"
#include "play/JourneyBoxRewardDetail.h"

// The popup of a journey box: the theme and the tile kinds a journey row brings. Its claim grants
// nothing; the settlement of the level applies the theme and the kinds count as unlocked by level.
class OpenJourneyBoxWindow : public UIFrameWork::UIBaseWindow {
public:
    static constexpr const char* Name = "OpenJourneyBoxWindow";
    static constexpr const char* AnimatorPath = "Animators/OpenJourneyBoxWindow";
    static constexpr const char* ThemeAtlas = "Atlas/ThemeIcon";
    static constexpr const char* TileAtlas = "Atlas/Square";
    static constexpr const char* TileIconPrefix = "方块图标";
    static constexpr int BoxOpenSound = 14;
    static constexpr int BoxPopupSound = 16;
    static constexpr int ClickSound = 4;

    // Set by the scene.
    engine::core::Ref<engine::core::GameObject> gaReward1;
    engine::core::Ref<engine::core::GameObject> gaReward2;
    engine::core::Ref<engine::core::GameObject> gaReward3;
    std::vector<engine::core::Ref<engine::ugui::Image>> imgReward1Icons;
    std::vector<engine::core::Ref<engine::ugui::Image>> imgReward1Bgs;
    std::vector<engine::core::Ref<engine::ugui::Text>> txtReward1Counts;
    std::vector<engine::core::Ref<engine::ugui::Image>> imgReward2Icons;
    std::vector<engine::core::Ref<engine::ugui::Image>> imgReward2Bgs;
    std::vector<engine::core::Ref<engine::ugui::Text>> txtReward2Counts;
    std::vector<engine::core::Ref<engine::ugui::Image>> imgReward3Icons;
    std::vector<engine::core::Ref<engine::ugui::Image>> imgReward3Bgs;
    std::vector<engine::core::Ref<engine::ugui::Text>> txtReward3Counts;
    engine::core::Ref<engine::ugui::Button> btnClaim;
    std::optional<XlsxInfo::JourneyConfig> journeyConfig;
    std::vector<JourneyBoxRewardDetail> journeyBoxRewardDetails;

    OpenJourneyBoxWindow();
    ~OpenJourneyBoxWindow() override;

    UIFrameWork::WindowType WindowType() const override { return UIFrameWork::WindowType::Popup; }
    UIFrameWork::DisplayType DisplayType() const override { return UIFrameWork::DisplayType::Cover; }
    UIFrameWork::LucencyType LucencyType() const override { return UIFrameWork::LucencyType::Impenetrable; }

    void Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
              UIFrameWork::WindowHideAction hideAction, std::string showTrigger) override;
    using UIBaseWindow::Hide;

    // Hides with the hide action, once per show.
    void OnClickClaim();
    void PlayBoxOpenSound();
    void PlayPopupSound();

    // The theme first, then the row's tile kinds in list order.
    static std::vector<JourneyBoxRewardDetail> Details(const XlsxInfo::JourneyConfig& row);

protected:
    void Start() override;

private:
    void FillGroup(int n);

    bool claimed = false;
};
