#pragma once

#include <any>
#include <vector>

#include "app/BaseUIView.h"
#include "app/ShopScreen.h"
#include "data/XlsxInfo/InPurchaseConfig.h"
#include "engine/core/Ref.h"

namespace GamePackage {
class UI_ADSCom;
class UI_ShopGoldCom;
class UI_ShopPackageCom;
class UI_ShopUI;
}  // namespace GamePackage
namespace engine::toolkit {
class List;
}

namespace GameMain {

// The shop: the purchase table's packs, the remove-adverts product and the coin rows, listed twice
// (normal terms, then offer terms) with the countdown of the offer window. A tap hands the row's id
// to billing; the reward is granted elsewhere.
class ShopUI_UIView final : public BaseUIView, public ShopScreen {
public:
    static void Register();

    void Awake(const std::any& pramData) override;
    void OnEnable() override;
    void OnDisable() override {}
    void OnLanguage() override;
    void UpdateBySecond() override;

    // The stage pack of the player's offer stage, the always-listed packs, the remove-adverts row, then
    // the coin rows; packs and coins by gold, ascending below stage 3, descending from it (ties keep
    // table order).
    void OnListSrot();
    void SetNormalList();
    void OnActivityList();
    // The offer stage changed: a showing shop lists again.
    void OnGameStage() override;

    void SetPackCom(const XlsxInfo::InPurchaseConfig& config, GamePackage::UI_ShopPackageCom& com, int activity);
    void SetAdsCom(const XlsxInfo::InPurchaseConfig& config, GamePackage::UI_ADSCom& com);
    void SetGoldCom(const XlsxInfo::InPurchaseConfig& config, GamePackage::UI_ShopGoldCom& com, int activity);

    GamePackage::UI_ShopUI* shopUI() const { return root.Get(); }
    std::vector<XlsxInfo::InPurchaseConfig> sortConfigs;

private:
    // Fills list with sortConfigs; activity 1 is the offer list.
    void FillList(engine::toolkit::List* list, int activity);

    engine::core::Ref<GamePackage::UI_ShopUI> root;
};

}  // namespace GameMain
