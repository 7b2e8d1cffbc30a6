#pragma once

#include <optional>
#include <string_view>

namespace GameMain {

// The sorting order of each home screen's root, named exactly like the screen class; higher is drawn
// on top.
enum class UISortingOrder {
    LoadingUI_UIView = 1,
    PlaceUI_UIView = 2,
    MainUI_UIView = 3,
    ChestProgressPopUI_UIView = 100,
    PlaceCollectedUI_UIView = 104,
    PlaceCollecUI_UIView = 105,
    TipsWin_UIView = 106,
    LivesBuyingWin_UIView = 107,
    DailyBoxUI_UIView = 108,
    SettingWin_UIView = 110,
    PlaceSavedUI_UIView = 111,
    PigBankUI_UIView = 200,
    ShopUI_UIView = 400,
    GuideUI_UIView = 498,
    OpenBoxUI_UIView = 499,
    WaitUI_UIView = 500,
    TipUI_UIView = 501,
    ChangeDecUI_UIView = 998,
    ChangeSceneUI_UIView = 999,
};

// The member named screenName; none when no member has that name.
std::optional<UISortingOrder> UISortingOrderByName(std::string_view screenName);

}  // namespace GameMain
