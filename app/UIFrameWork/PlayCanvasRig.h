#pragma once

#include "app/UIFrameWork/UIManager.h"
#include "app/UIFrameWork/UIMaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ugui/Camera.h"
#include "engine/ugui/Canvas.h"
#include "engine/ugui/CanvasGroup.h"
#include "engine/ugui/CanvasScaler.h"
#include "engine/ugui/EventSystem.h"
#include "engine/ugui/Image.h"

namespace UIFrameWork {

// The play scene's canvas hierarchy, with the window manager and the mask manager on its root and
// every scene reference of both set:
//
//   UIFramework                  UIManager, UIMaskManager (built inactive)
//     UICamera                   the canvas's camera
//     EventSystem
//     UICanvas                   camera canvas, order 0; scaler 1080 x 1920
//       windows                  where the caller puts its windows
//       UINormal                 canvas, order 1: the Normal layer
//       UIPopup                  canvas, order 2: the Popup layer
//         UIPopupMask            the backdrop: white image, canvas group; inactive
//       UITop                    canvas, order 3: the Top layer
//       UINotchMask              canvas, order 4
//         UINotch                the notch strip along the top edge, no height until AdjustOffsetMax
//       UITouchMaskCanvas        canvas, order 5
//         UITouchMask            full-screen clear image that takes every press; inactive
//
// Use: build it, put the window objects (each with its UIBaseWindow component) under `windows`, then
// Wake. The managers wake with the root, register the windows and move them onto their layers; the
// canvas size is worked out at the manager's start, on the next frame. Inside a scene builder nothing
// wakes before the builder returns, and Wake belongs at the end of the builder all the same.
//
//   PlayCanvasRig rig = PlayCanvasRig::Build();
//   GameObject& window = GameObject::CreateWithRectTransform("GameWindow", rig.windows.Get());
//   window.AddComponent<GameWindow>();
//   rig.Wake();
//   rig.manager->ShowWindow("GameWindow");
class PlayCanvasRig {
public:
    static constexpr int NormalOrder = 1;
    static constexpr int PopupOrder = 2;
    static constexpr int TopOrder = 3;
    static constexpr int NotchMaskOrder = 4;
    static constexpr int TouchMaskOrder = 5;

    // Under parent, or a root of the active scene when parent is null. Needs a running Application.
    static PlayCanvasRig Build(engine::core::Transform* parent = nullptr);
    // Activates the root, which wakes the managers.
    void Wake() const;

    engine::core::Ref<engine::core::GameObject> root;
    engine::core::Ref<UIManager> manager;
    engine::core::Ref<UIMaskManager> masks;
    engine::core::Ref<engine::ugui::Camera> camera;
    engine::core::Ref<engine::ugui::EventSystem> eventSystem;
    engine::core::Ref<engine::ugui::Canvas> canvas;
    engine::core::Ref<engine::ugui::CanvasScaler> scaler;
    engine::core::Ref<engine::core::Transform> windows;
    engine::core::Ref<engine::core::RectTransform> normalLayer;
    engine::core::Ref<engine::core::RectTransform> popupLayer;
    engine::core::Ref<engine::core::RectTransform> topLayer;
    engine::core::Ref<engine::core::RectTransform> notch;
    engine::core::Ref<engine::ugui::Image> popupMask;
    engine::core::Ref<engine::ugui::CanvasGroup> popupGroup;
    engine::core::Ref<engine::core::GameObject> touchMask;
};

}  // namespace UIFrameWork
