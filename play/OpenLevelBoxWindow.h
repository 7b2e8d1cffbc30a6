#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/UIFrameWork/UIBaseWindow.h"
#include "data/XlsxInfo/LevelBoxInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/Image.h"
#include "engine/ugui/Text.h"
#include "play/LevelBoxReward.h"

// The popup of a level box: it shows the box's rewards (one group for one, two or three) and grants
// them when claimed. The shown row id comes as the show parameter's int.
class OpenLevelBoxWindow : public UIFrameWork::UIBaseWindow {
public:
    static constexpr const char* Name = "OpenLevelBoxWindow";
    static constexpr const char* AnimatorPath = "Animators/OpenLevelBoxWindow";
    static constexpr const char* RewardAtlas = "Atlas/LevelBoxReward";
    static constexpr int BoxOpenSound = 14;
    static constexpr int BoxPopupSound = 16;
    static constexpr int ClickSound = 4;

    static const int month;
    static const int day;
    static const int hour;
    static const int minute;

    using RewardList = std::vector<std::pair<LevelBoxReward, int>>;

    // Set by the scene.
    engine::core::Ref<engine::core::GameObject> gaReward1;
    engine::core::Ref<engine::core::GameObject> gaReward2;
    engine::core::Ref<engine::core::GameObject> gaReward3;
    std::vector<engine::core::Ref<engine::ugui::Image>> imgReward1Icons;
    std::vector<engine::core::Ref<engine::ugui::Text>> txtReward1Counts;
    std::vector<engine::core::Ref<engine::ugui::Image>> imgReward2Icons;
    std::vector<engine::core::Ref<engine::ugui::Text>> txtReward2Counts;
    std::vector<engine::core::Ref<engine::ugui::Image>> imgReward3Icons;
    std::vector<engine::core::Ref<engine::ugui::Text>> txtReward3Counts;
    engine::core::Ref<engine::ugui::Button> btnClaim;
    // The rewards of the box shown, in grant order.
    RewardList LevelBoxRewardDic;

    OpenLevelBoxWindow();
    ~OpenLevelBoxWindow() override;

    UIFrameWork::WindowType WindowType() const override { return UIFrameWork::WindowType::Popup; }
    UIFrameWork::DisplayType DisplayType() const override { return UIFrameWork::DisplayType::Cover; }
    UIFrameWork::LucencyType LucencyType() const override { return UIFrameWork::LucencyType::Impenetrable; }

    void Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
              UIFrameWork::WindowHideAction hideAction, std::string showTrigger) override;
    using UIBaseWindow::Hide;

    // Grants the shown rewards once per show, moves the stored box index past the row when it still
    // names it, then hides with the hide action.
    void OnClickClaim();
    void PlayBoxOpenSound();
    void PlayPopupSound();

    // The row shown, when it was found.
    std::optional<int> ShownRow() const { return shownRow; }

    // "1d1h1min1s", each part only when above 0; 0 gives "".
    static std::string TimeSimpleFormat(int time);
    // The row's positive columns, in grant order.
    static RewardList Rewards(const XlsxInfo::LevelBoxInfo& row);
    // One reward into the player's records.
    static void Grant(LevelBoxReward reward, int value);

protected:
    void Start() override;

private:
    void FillGroup(int n);

    std::optional<int> shownRow;
    bool claimed = false;
};
