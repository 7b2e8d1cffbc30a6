#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Affine.h"
#include "engine/ugui/CanvasGroup.h"

namespace engine::ugui {

class Camera;

// The root of a piece of built-in UI. A root canvas lays its rect over the whole screen at the size
// its CanvasScaler gives: an overlay canvas puts one world unit on one screen pixel; a camera canvas
// lies planeDistance in front of its camera and fills its view (without a camera it acts as an
// overlay). A canvas under another canvas is part of it, unless it overrides the sorting: then it
// draws, and takes presses, at its own sorting order. Canvases draw by sorting order, equal orders in
// hierarchy order; each draws its objects depth-first in sibling order.
class Canvas : public core::Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
    using Visitor = std::function<void(core::GameObject&, const CanvasGroup::State&)>;

    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return mode; }
    void SetRenderMode(RenderMode value);
    Camera* worldCamera() const { return camera.Get(); }
    void SetWorldCamera(Camera* value);
    float planeDistance() const { return distance; }
    void SetPlaneDistance(float value);
    int sortingOrder() const { return order; }
    void SetSortingOrder(int value) { order = value; }
    bool overrideSorting() const { return overrides; }
    void SetOverrideSorting(bool value) { overrides = value; }

    // No active, enabled canvas above it.
    bool isRootCanvas() const;
    const Canvas& rootCanvas() const;
    // The root canvas's scaler factor (1 without an enabled scaler).
    float scaleFactor() const;
    // The root canvas's camera in camera mode; none for an overlay.
    Camera* EventCamera() const;
    // World space of the canvas into the design space.
    render::Affine WorldToDesign() const;
    // A root canvas places its rect for the current screen; others do nothing. Runs on enable, on
    // every change of the canvas or its scaler, and every frame of the built-in UI.
    void Relayout();
    static void RelayoutAll();

    // The active, enabled canvases that draw on their own, in draw order.
    static std::vector<Canvas*> DrawUnits();
    // The active objects this canvas draws, depth-first in sibling order, with the state of their
    // canvas groups; nested canvases that draw on their own are left out with their objects.
    void Walk(const Visitor& visit) const;

protected:
    void OnEnable() override;

private:
    // The objects below a canvas that need a closer look on a walk: those holding an overriding
    // canvas and those holding a canvas group, each sorted by address.
    struct WalkMarks {
        std::vector<const core::GameObject*> overriding;
        std::vector<const core::GameObject*> grouped;
    };

    bool DrawsOnItsOwn() const { return overrides || isRootCanvas(); }
    void WalkFrom(core::GameObject& object, CanvasGroup::State state, const Visitor& visit,
                  const WalkMarks& marks) const;
    // The live canvases active in the hierarchy, in the order a search of the scenes finds them.
    static std::vector<Canvas*> ActiveInHierarchyOrder();

    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    core::Ref<Camera> camera;
    float distance = 100;
    int order = 0;
    bool overrides = false;
};

}  // namespace engine::ugui
