#include "meta/MainUI_UIView.h"

#include "app/GameUtils.h"
#include "data/PlayerDataManager.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Transition.h"
#include "ui_bindings/GamePackage.h"

using engine::framework::ComponentRegistry;

// The main screen's gains: for now the bar takes them at once, without the flights.

namespace GameMain {

engine::core::Routine MainUI_UIView::ShowGainsAtOnce(engine::core::Ref<MainUI_UIView> self, bool withChest) {
    // The chest banks the level's blocks right after the call that started this.
    co_await engine::core::NextFrame{};
    auto* player = ComponentRegistry::GetComponent<PlayerDataManager>();
    if (!self || !player) co_return;
    player->coinInfo.UpgradeEffect(0);
    player->FurnitureCoinInfo.UpgradeEffect();
    player->propInfo.UpgradeEffect();
    GamePackage::UI_MainUI* main = self->mainUI.Get();
    if (main) {
        GameUtils::SetVolumesNum(main->m_BarCom.Get(), -1);
        if (main->m_EffectCtrl) main->m_EffectCtrl->SetSelectedIndex(0);
    }
    if (!withChest) co_return;
    self->SetActivityProgress({}, nullptr);
    player->mainUIChestInfo.CheckShowGetAwardAni();
}

void MainUI_UIView::ShowGetEffect() { StartCoroutine(ShowGainsAtOnce(engine::core::Ref<MainUI_UIView>(this), true)); }

void MainUI_UIView::ShowInAppPurchaseEffect() {
    StartCoroutine(ShowGainsAtOnce(engine::core::Ref<MainUI_UIView>(this), false));
}

void MainUI_UIView::OnOpenBoxEffectStart() {
    GamePackage::UI_MainUI* main = mainUI.Get();
    if (!main) return;
    if (main->m_EffectCtrl) main->m_EffectCtrl->SetSelectedIndex(1);
    GamePackage::UI_MainEffectCom* effect = main->m_MainEffectCom.Get();
    if (!effect) return;
    // The level button copy stays: the box opens over it.
    const auto hide = [](engine::toolkit::Element* element) {
        if (element) element->SetVisible(false);
    };
    hide(effect->m_Flower.Get());
    hide(effect->m_Coins.Get());
    hide(effect->m_Heart.Get());
    hide(effect->m_Blocks.Get());
    hide(effect->m_RewardIcon.Get());
    if (effect->m_Enter) effect->m_Enter->Play();
}

}  // namespace GameMain
