/*
 * Moves the loading bar by short tweens and closes the screen through its leaving transition, or
 * at once when there is none.
 */
#include "meta/LoadingUI_UIView.h"

#include "app/GameEntry.h"
#include "app/UIViewRegistration.h"
#include "data/PlayerDataManager.h"
#include "engine/toolkit/Transition.h"
#include "ui_bindings/LoadingPackage.h"

namespace GameMain {

void LoadingUI_UIView::Register() { static const UIViewRegistration<LoadingUI_UIView> registration; }

void LoadingUI_UIView::Awake(const std::any&) { root = dynamic_cast<LoadingPackage::UI_LoadingUI*>(GetRootGcom()); }

void LoadingUI_UIView::OnEnable() {
    // A move left from an earlier showing would pull the bar away from the 0 set next.
    if (progressTween.IsActive()) progressTween.Kill();
    if (LoadingPackage::UI_LoadingUI* loading = root.Get(); loading && loading->m_Progress)
        loading->m_Progress->SetValue(0);
}

void LoadingUI_UIView::SetProgress(int val) {
    LoadingPackage::UI_LoadingUI* loading = root.Get();
    if (!loading || !loading->m_Progress) return;
    // Ended first so that two moves do not drive the same bar at once.
    if (progressTween.IsActive()) progressTween.Kill();
    progressTween = loading->m_Progress->TweenValue(static_cast<float>(val), ProgressSeconds);
}

void LoadingUI_UIView::LateClose() {
    LoadingPackage::UI_LoadingUI* loading = root.Get();
    // Without the transition no end callback would ever come, so the closing step is called
    // directly.
    if (!loading || !loading->m_LateClose) {
        OnLoadingClose();
        return;
    }
    const engine::core::Ref<LoadingUI_UIView> self(this);
    loading->m_LateClose->Play([self] {
        if (self) self->OnLoadingClose();
    });
}

void LoadingUI_UIView::OnLoadingClose() {
    // The pig bank check runs on both ways of closing and also when the view is already disposed;
    // only Close depends on that state.
    if (::PlayerDataManager* player = GameEntry::PlayerDataManager()) player->inAppPurchaseInfo.CheckShowGetPigbank();
    if (!Disposed()) Close();
}

}  // namespace GameMain
