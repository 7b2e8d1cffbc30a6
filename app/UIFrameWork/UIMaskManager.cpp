/*
 * Switches the two overlays on and off by activating their objects, and animates the backdrop
 * through the alpha of one canvas group. Both popup entry points start their fades through FadeTo,
 * which keeps a single tween in fade and its direction in fadingOut, so that a popup shown during
 * a fade-out can turn it round. Scene references are tested before use, so an overlay that is not
 * set is skipped.
 */
#include "app/UIFrameWork/UIMaskManager.h"

#include <algorithm>

#include "app/UIFrameWork/UIConstant.h"
#include "engine/ugui/UiTweens.h"

namespace UIFrameWork {

void UIMaskManager::ShowTouchMask() {
    ++touchMaskCount;
    if (engine::core::GameObject* mask = touchMask.Get()) mask->SetActive(true);
}

// With two holds the first release leaves 1 and the mask stays; the second reaches 0 and takes it
// away.
void UIMaskManager::HideTouchMask() {
    --touchMaskCount;
    if (touchMaskCount > 0) return;
    if (engine::core::GameObject* mask = touchMask.Get()) mask->SetActive(false);
}

void UIMaskManager::ShowPopupMask(UIFrameWork::LucencyType lucencyType) {
    if (engine::core::Transform* maskTr = popupMaskTr.Get()) maskTr->SetAsLastSibling();
    engine::ugui::Image* image = imgPopupMask.Get();
    if (!image) return;
    // Tested before the SetActive below, which would make the backdrop look already shown. A
    // backdrop that is up and not fading out keeps its alpha.
    if (!image->gameObject().activeInHierarchy()) {
        if (engine::ugui::CanvasGroup* group = popupGroup.Get()) group->SetAlpha(0);
        FadeTo(1, false);
    } else if (fadingOut && fade.IsActive()) {
        FadeTo(1, false);
    }
    image->gameObject().SetActive(true);
    // Comes after the activation because Penetrate switches the backdrop off again.
    RefreshLucency(lucencyType);
}

void UIMaskManager::HidePopupMask(bool hasPopupWindow, UIFrameWork::LucencyType) {
    // With four children in the layer the index is max(0, 4 - 2) = 2, just under the last child at
    // 3.
    if (engine::core::Transform* maskTr = popupMaskTr.Get()) {
        // The popup that just finished hiding is first already; the last child is the topmost one left.
        if (const engine::core::Transform* layer = maskTr->parent())
            maskTr->SetSiblingIndex(std::max(0, layer->childCount() - 2));
    }
    if (hasPopupWindow) return;
    FadeTo(0, true);
}

void UIMaskManager::RefreshLucency(UIFrameWork::LucencyType lucencyType) {
    engine::ugui::Image* image = imgPopupMask.Get();
    // While CanChangMaskColor is false, Penetrate does not remove the backdrop either.
    if (!CanChangMaskColor || !image) return;
    switch (lucencyType) {
        case UIFrameWork::LucencyType::Penetrate:
            image->gameObject().SetActive(false);
            break;
        case UIFrameWork::LucencyType::Lucency:
            image->SetColor(UIConstant::ColorLucency);
            break;
        case UIFrameWork::LucencyType::Translucence:
            image->SetColor(UIConstant::ColorTranslucence);
            break;
        case UIFrameWork::LucencyType::Impenetrable:
            image->SetColor(UIConstant::ColorImpenetrable);
            break;
    }
}

void UIMaskManager::FadeTo(float alpha, bool deactivateAfter) {
    engine::ugui::CanvasGroup* group = popupGroup.Get();
    if (!group) return;
    // One fade at a time: the newer one starts from wherever the older one left the alpha.
    fade.Kill();
    fadingOut = deactivateAfter;
    fade = engine::ugui::UiTweens::FadeTo(*group, alpha, FadeSeconds);
    if (!deactivateAfter) return;
    // The fade may outlive either object, so the callback looks both up again instead of capturing
    // this.
    const engine::core::Ref<UIMaskManager> self(this);
    const engine::core::Ref<engine::ugui::Image> image = imgPopupMask;
    fade.OnComplete([self, image] {
        if (UIMaskManager* live = self.Get()) live->fadingOut = false;
        if (engine::ugui::Image* backdrop = image.Get()) backdrop->gameObject().SetActive(false);
    });
}

}  // namespace UIFrameWork
