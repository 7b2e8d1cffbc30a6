#pragma once

#include "app/SingletonBehaviour.h"
#include "app/UIFrameWork/LucencyType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ugui/CanvasGroup.h"
#include "engine/ugui/Image.h"

namespace UIFrameWork {

// The two overlays of the play canvas: the touch mask, a full-screen blocker held by a count around
// window transitions, and the popup backdrop, which lies directly under the topmost popup, fades in
// with the first popup and out after the last one.
class UIMaskManager : public SingletonBehaviour<UIMaskManager> {
public:
    static constexpr float FadeSeconds = 0.167f;

    // Set by the scene.
    engine::core::Ref<engine::core::GameObject> touchMask;
    engine::core::Ref<engine::ugui::Image> imgPopupMask;
    engine::core::Ref<engine::core::Transform> popupMaskTr;
    engine::core::Ref<engine::ugui::CanvasGroup> popupGroup;
    // The backdrop's colour and visibility follow the lucency type.
    bool CanChangMaskColor = true;
    // Holds on the touch mask. Releasing more than were taken leaves it below zero; it is never reset.
    int touchMaskCount = 0;

    // Take a hold (the mask shows whatever the count was) and release one (the mask goes at 0 or below).
    void ShowTouchMask();
    void HideTouchMask();
    // The count alone, for a transition that cancels another.
    void AddTouchCount() { ++touchMaskCount; }
    void SubTouchCount() { --touchMaskCount; }

    // A popup starts showing or comes back from a freeze: the backdrop goes to the top of the popup
    // layer (the popup then moves above it) and fades in when it was not showing. A fade-out still
    // running is stopped and the backdrop fades back in from where it was.
    void ShowPopupMask(UIFrameWork::LucencyType lucencyType);
    // A popup finished hiding or freezing: the backdrop moves under the topmost remaining popup; with
    // no popup left it fades out and then goes. lucencyType is not read.
    void HidePopupMask(bool hasPopupWindow, UIFrameWork::LucencyType lucencyType);
    // Colours the backdrop for the type, or removes it at once for Penetrate.
    void RefreshLucency(UIFrameWork::LucencyType lucencyType);

private:
    void FadeTo(float alpha, bool deactivateAfter);

    engine::tween::Tween fade;
    bool fadingOut = false;
};

}  // namespace UIFrameWork
