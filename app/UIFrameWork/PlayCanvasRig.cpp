/*
 * Build creates the canvas tree from the root down, then adds the two managers and hands them
 * references to the finished parts. The root stays inactive throughout, so the managers do not
 * wake with half their fields set. The caller adds its windows and calls Wake, which starts
 * everything at once. The rig and the managers refer to the same objects, which belong to the
 * hierarchy and not to the rig.
 */
#include "app/UIFrameWork/PlayCanvasRig.h"

#include <string>

#include "app/UIFrameWork/UIConstant.h"
#include "engine/core/Math.h"

namespace UIFrameWork {

namespace {

using engine::core::GameObject;
using engine::core::RectTransform;

// Anchors on opposite corners with a zero size delta make the rectangle follow its parent's size
// at any resolution.
RectTransform& FullScreen(const std::string& name, engine::core::Transform& parent) {
    GameObject& object = GameObject::CreateWithRectTransform(name, &parent);
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

// A nested canvas takes its parent's sorting unless it overrides it, so the order has no effect
// without the flag.
engine::ugui::Canvas& LayerCanvas(RectTransform& layer, int order) {
    auto& canvas = layer.gameObject().AddComponent<engine::ugui::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(order);
    return canvas;
}

}  // namespace

PlayCanvasRig PlayCanvasRig::Build(engine::core::Transform* parent) {
    PlayCanvasRig rig;
    GameObject& root = GameObject::Create(std::string(UIConstant::PathUIRoot), parent);
    // Nothing wakes before the caller has put its windows in place.
    root.SetActive(false);
    rig.root = root;

    auto& camera = GameObject::Create(std::string(UIConstant::uiCamera), &root.transform())
                       .AddComponent<engine::ugui::Camera>();
    rig.camera = camera;
    rig.eventSystem = GameObject::Create("EventSystem", &root.transform()).AddComponent<engine::ugui::EventSystem>();

    GameObject& canvasObject =
        GameObject::CreateWithRectTransform(std::string(UIConstant::uiCanvas), &root.transform());
    auto& canvas = canvasObject.AddComponent<engine::ugui::Canvas>();
    canvas.SetRenderMode(engine::ugui::Canvas::RenderMode::ScreenSpaceCamera);
    // In this render mode the canvas is drawn through a camera, which is why the camera is created
    // first.
    canvas.SetWorldCamera(&camera);
    auto& scaler = canvasObject.AddComponent<engine::ugui::CanvasScaler>();
    scaler.SetScaleMode(engine::ugui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Sizes and positions below this canvas are in units of a 1080 by 1920 portrait screen, scaled
    // to the real one.
    scaler.SetReferenceResolution({1080, 1920});
    rig.canvas = canvas;
    rig.scaler = scaler;

    // Has no canvas of its own, so what lies here sorts with the main canvas until it is moved to
    // a layer.
    rig.windows = FullScreen("windows", canvasObject.transform());

    RectTransform& normal = FullScreen(std::string(UIConstant::uiNormal), canvasObject.transform());
    RectTransform& popup = FullScreen(std::string(UIConstant::uiPopup), canvasObject.transform());
    RectTransform& top = FullScreen(std::string(UIConstant::uiTop), canvasObject.transform());
    RectTransform& notchMask = FullScreen("UINotchMask", canvasObject.transform());
    RectTransform& touchMaskCanvas = FullScreen("UITouchMaskCanvas", canvasObject.transform());
    rig.normalLayer = normal;
    rig.popupLayer = popup;
    rig.topLayer = top;

    // Shares its parent with the popup windows, so sibling order decides which of them it covers.
    RectTransform& backdrop = FullScreen(std::string(UIConstant::uiPopupMask), popup);
    auto& backdropImage = backdrop.gameObject().AddComponent<engine::ugui::Image>();
    backdropImage.SetColor(engine::core::Color::White());
    rig.popupMask = backdropImage;
    rig.popupGroup = backdrop.gameObject().AddComponent<engine::ugui::CanvasGroup>();
    backdrop.gameObject().SetActive(false);

    GameObject& strip = GameObject::CreateWithRectTransform("UINotch", &notchMask);
    auto& stripRect = static_cast<RectTransform&>(strip.transform());
    // Both anchors lie on the top edge, so the width follows the parent while the height is the
    // size delta alone. With the pivot at the top, a height of 80 would cover the uppermost 80
    // units.
    stripRect.SetAnchorMin({0, 1});
    stripRect.SetAnchorMax({1, 1});
    stripRect.SetPivot({0.5f, 1});
    stripRect.SetSizeDelta({0, 0});
    stripRect.SetAnchoredPosition({0, 0});
    strip.AddComponent<engine::ugui::Image>().SetColor(engine::core::Color::Black());
    rig.notch = stripRect;

    RectTransform& blocker = FullScreen(std::string(UIConstant::uiTouchMask), touchMaskCanvas);
    blocker.gameObject().AddComponent<engine::ugui::Image>().SetColor(engine::core::Color::Clear());
    // Its active state is the switch for blocking input; left active, it would take presses from
    // the start.
    blocker.gameObject().SetActive(false);
    rig.touchMask = blocker.gameObject();

    // On an active object the component would wake inside this call, before the assignments below.
    auto& manager = root.AddComponent<UIManager>();
    manager.uiCamera = camera;
    manager.eventSystem = rig.eventSystem;
    manager.uiRoot = root.transform();
    manager.windows = rig.windows;
    manager.uiNormalTr = normal;
    manager.uiPopupTr = popup;
    manager.uiTopTr = top;
    // This is the strip itself; its parent, UINotchMask, carries the canvas that sorts it.
    manager.uiNotchTr = stripRect;
    manager.canvasScaler = scaler;
    manager.canvasNormal = LayerCanvas(normal, NormalOrder);
    manager.canvasPopup = LayerCanvas(popup, PopupOrder);
    manager.canvasTop = LayerCanvas(top, TopOrder);
    manager.canvasNotchMask = LayerCanvas(notchMask, NotchMaskOrder);
    manager.canvasTouchMask = LayerCanvas(touchMaskCanvas, TouchMaskOrder);
    rig.manager = manager;

    auto& masks = root.AddComponent<UIMaskManager>();
    // The same blocker object that the rig exposes, so activating it through either has the same
    // effect.
    masks.touchMask = blocker.gameObject();
    masks.imgPopupMask = backdropImage;
    masks.popupMaskTr = backdrop;
    masks.popupGroup = rig.popupGroup;
    rig.masks = masks;
    return rig;
}

void PlayCanvasRig::Wake() const {
    // An empty rig, or one whose root has been destroyed, does nothing here.
    if (GameObject* object = root.Get()) object->SetActive(true);
}

}  // namespace UIFrameWork
