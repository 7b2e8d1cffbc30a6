/*
 * Turns a screen's class name into the sorting order of its root, by an exact, case-sensitive
 * search of a fixed table that pairs each enum member with its own spelling.
 */
#include "app/UISortingOrder.h"

#include <array>
#include <utility>

namespace GameMain {

std::optional<UISortingOrder> UISortingOrderByName(std::string_view screenName) {
    using enum UISortingOrder;
    // Kept in step with the enum by hand: a member without a row here is answered as none, and
    // raising the size without adding a row leaves an empty name paired with order 0.
    static constexpr std::array<std::pair<std::string_view, UISortingOrder>, 19> members{{
        {"LoadingUI_UIView", LoadingUI_UIView},
        {"PlaceUI_UIView", PlaceUI_UIView},
        {"MainUI_UIView", MainUI_UIView},
        {"ChestProgressPopUI_UIView", ChestProgressPopUI_UIView},
        {"PlaceCollectedUI_UIView", PlaceCollectedUI_UIView},
        {"PlaceCollecUI_UIView", PlaceCollecUI_UIView},
        {"TipsWin_UIView", TipsWin_UIView},
        {"LivesBuyingWin_UIView", LivesBuyingWin_UIView},
        {"DailyBoxUI_UIView", DailyBoxUI_UIView},
        {"SettingWin_UIView", SettingWin_UIView},
        {"PlaceSavedUI_UIView", PlaceSavedUI_UIView},
        {"PigBankUI_UIView", PigBankUI_UIView},
        {"ShopUI_UIView", ShopUI_UIView},
        {"GuideUI_UIView", GuideUI_UIView},
        {"OpenBoxUI_UIView", OpenBoxUI_UIView},
        {"WaitUI_UIView", WaitUI_UIView},
        {"TipUI_UIView", TipUI_UIView},
        {"ChangeDecUI_UIView", ChangeDecUI_UIView},
        {"ChangeSceneUI_UIView", ChangeSceneUI_UIView},
    }};
    // "TipUI_UIView" gives 501, while the shorter "TipUI" matches no row and gives none.
    for (const auto& [name, member] : members)
        if (name == screenName) return member;
    return std::nullopt;
}

}  // namespace GameMain
