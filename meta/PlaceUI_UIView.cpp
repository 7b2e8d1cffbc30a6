/*
 * Keeps the typed root of the placing screen and, at each enabling, sets its texts and loads its
 * effect. The root is public and also offered through GetPlaceUI, so the code that drives the
 * screen works on its parts directly.
 */
#include "meta/PlaceUI_UIView.h"

#include "app/GameUtils.h"
#include "app/UIViewRegistration.h"
#include "engine/core/Log.h"
#include "meta/EffectTemplates.h"
#include "ui_bindings/GamePackage.h"

namespace GameMain {

void PlaceUI_UIView::Register() { static const UIViewRegistration<PlaceUI_UIView> registration; }

void PlaceUI_UIView::Awake(const std::any&) {
    mainUI = engine::core::Ref<GamePackage::UI_PlaceUI>(dynamic_cast<GamePackage::UI_PlaceUI*>(GetRootGcom()));
    if (!mainUI) engine::core::Log::Error("PlaceUI_UIView: the root is no UI_PlaceUI");
}

void PlaceUI_UIView::OnEnable() {
    GamePackage::UI_PlaceUI* place = mainUI.Get();
    if (!place) return;
    // This view does not override OnLanguage, so its texts are set here.
    GameUtils::SetLang(place->m_FinishBtn.Get(), "GamePackage");
    if (GamePackage::UI_PlaceBottomCom* bottom = place->m_PlaceBottomCom.Get())
        GameUtils::SetLang(bottom->m_Desc.Get(), "GamePackage");
    GameUtils::LoadModel_Effect(place->m_effectCom.Get(), EffectTemplates::Folder, "HomeFX", {454, -1000, 0}, 1000);
}

}  // namespace GameMain
