/*
 * Fits root canvases to the screen, orders canvases for drawing and walks their objects with the
 * group state that applies. Canvases enter a shared list on construction and leave it on
 * destruction; RelayoutAll, DrawUnits and Walk read that list instead of searching the scene. The
 * setters for mode, camera and distance lay out again at once. Only an enabled root canvas writes
 * its rectangle; a nested one takes its scale factor and camera from its root.
 */
#include "engine/ugui/Canvas.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ugui/Camera.h"
#include "engine/ugui/CanvasScaler.h"
#include "engine/ugui/Screen.h"

namespace engine::ugui {

namespace {

// The search starts at the parent, so an object's own canvas is never the answer. Disabled
// canvases are passed over, so a canvas whose only ancestors are disabled counts as a root. Where
// one object holds several, the first enabled one wins.
const Canvas* EnclosingCanvas(const core::GameObject& object) {
    for (const core::Transform* at = object.transform().parent(); at; at = at->parent()) {
        const Canvas* found = nullptr;
        at->gameObject().ForEachComponent<Canvas>([&found](const Canvas& canvas) {
            if (!found && canvas.isActiveAndEnabled()) found = &canvas;
        });
        if (found) return found;
    }
    return nullptr;
}

// Every canvas made and not yet destroyed, in creation order: the frame asks for the canvases twice
// a frame, and a search of every object for them costs more than the rest of the frame.
std::vector<core::Ref<Canvas>>& LiveCanvases() {
    static std::vector<core::Ref<Canvas>> live;
    return live;
}

}  // namespace

Canvas::Canvas() {
    // Relayout casts the object's transform to RectTransform and does nothing if that fails.
    gameObject().AddComponent<core::RectTransform>();
    LiveCanvases().emplace_back(*this);
}

Canvas::~Canvas() {
    std::erase_if(LiveCanvases(), [this](const core::Ref<Canvas>& each) { return !each || each.Get() == this; });
}

void Canvas::SetRenderMode(RenderMode value) {
    mode = value;
    Relayout();
}

void Canvas::SetWorldCamera(Camera* value) {
    camera = value;
    Relayout();
}

void Canvas::SetPlaneDistance(float value) {
    distance = value;
    Relayout();
}

bool Canvas::isRootCanvas() const { return EnclosingCanvas(gameObject()) == nullptr; }

// Climbs one enclosing canvas at a time until there is none; a canvas without one is its own root,
// even when disabled.
const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* above = EnclosingCanvas(root->gameObject())) root = above;
    return *root;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    const CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    if (!scaler || !scaler->isActiveAndEnabled()) return 1;
    return scaler->FactorFor(Screen::size());
}

Camera* Canvas::EventCamera() const {
    const Canvas& root = rootCanvas();
    if (root.mode != RenderMode::ScreenSpaceCamera) return nullptr;
    return root.camera.Get();
}

render::Affine Canvas::WorldToDesign() const {
    const Camera* through = EventCamera();
    return through ? through->WorldToDesign() : Screen::ToDesign();
}

void Canvas::Relayout() {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    auto* rect = dynamic_cast<core::RectTransform*>(&transform());
    if (!rect) return;
    const float factor = scaleFactor();
    const core::Vector2 screen = Screen::size();
    // With both anchors on one point, the size delta is the whole size of the rectangle, not a
    // difference from the parent's.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // The size is in canvas units: a 1920 x 1080 screen at factor 2 gives 960 x 540, which the
    // scale below brings back to the full screen.
    rect->SetSizeDelta(screen / factor);
    rect->SetLocalEulerAngles({});
    if (const Camera* through = EventCamera(); through && through->CanMap()) {
        // Factor 2 at 100 pixels per world unit gives 0.02: a canvas 960 units wide spans 19.2
        // world units, which the camera shows as 1920 pixels.
        const float worldPerUnit = factor / through->PixelsPerUnit();
        rect->SetLocalScale({worldPerUnit, worldPerUnit, 1});
        const core::Vector3 eye = through->transform().position();
        rect->SetPosition({eye.x, eye.y, eye.z + distance});
    } else {
        // Without a usable camera a world unit is a screen pixel, so the centre lies at half the
        // screen size. Camera mode with no camera set ends up here too.
        rect->SetLocalScale({factor, factor, 1});
        rect->SetPosition({screen.x / 2, screen.y / 2, 0});
    }
}

void Canvas::OnEnable() { Relayout(); }

std::vector<Canvas*> Canvas::ActiveInHierarchyOrder() {
    // Each path is computed once and kept as the sort key, not rebuilt for each comparison.
    // Vectors compare lexicographically, so {0} comes before {0, 2}, and {0, 2} before {1}.
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> found;
    for (const core::Ref<Canvas>& each : LiveCanvases())
        if (Canvas* canvas = each.Get(); canvas && canvas->gameObject().activeInHierarchy())
            found.emplace_back(canvas->gameObject().VisitPath(), canvas);
    // Canvases of one object keep their creation order, which is their order on the object.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> ordered;
    ordered.reserve(found.size());
    for (const auto& each : found) ordered.push_back(each.second);
    return ordered;
}

// Nested and disabled canvases are in the list too, but Relayout returns early for them.
void Canvas::RelayoutAll() {
    for (Canvas* canvas : ActiveInHierarchyOrder()) canvas->Relayout();
}

std::vector<Canvas*> Canvas::DrawUnits() {
    std::vector<Canvas*> units = ActiveInHierarchyOrder();
    std::erase_if(units,
                  [](const Canvas* canvas) { return !canvas->isActiveAndEnabled() || !canvas->DrawsOnItsOwn(); });
    // The sort is stable, so canvases of equal order keep their hierarchy order.
    std::stable_sort(units.begin(), units.end(), [](const Canvas* a, const Canvas* b) { return a->order < b->order; });
    return units;
}

// Gathers the overriding canvases and the group holders once, so that WalkFrom needs only a binary
// search per object instead of a component lookup. Groups above the canvas are folded into the
// starting state first, because the walk itself begins at the canvas's own object. A disabled
// canvas visits nothing.
void Canvas::Walk(const Visitor& visit) const {
    if (!isActiveAndEnabled()) return;
    core::GameObject& self = gameObject();
    CanvasGroup::State outer;
    if (const core::Transform* above = transform().parent()) outer = CanvasGroup::StateAt(above->gameObject());
    WalkMarks marks;
    for (const core::Ref<Canvas>& each : LiveCanvases())
        if (const Canvas* nested = each.Get(); nested && nested->overrides && nested->isActiveAndEnabled())
            marks.overriding.push_back(&nested->gameObject());
    for (const core::GameObject* group : CanvasGroup::Holders()) marks.grouped.push_back(group);
    // WalkFrom's binary searches need both lists sorted by address; the order has no other
    // meaning.
    std::sort(marks.overriding.begin(), marks.overriding.end());
    std::sort(marks.grouped.begin(), marks.grouped.end());
    WalkFrom(self, outer, visit, marks);
}

// Depth first, parent before children, in child order. The state is passed by value, so a group's
// effect reaches its own subtree but not its siblings.
void Canvas::WalkFrom(core::GameObject& object, CanvasGroup::State state, const Visitor& visit,
                      const WalkMarks& marks) const {
    if (!object.activeInHierarchy()) return;
    // A nested canvas marked as overriding is skipped with its whole subtree. The walk's own
    // object is exempt, since this canvas may be in the list itself and would otherwise visit
    // nothing.
    if (&object != &gameObject() &&
        std::binary_search(marks.overriding.begin(), marks.overriding.end(), &object))
        return;
    // Applied before the visit, so a group also affects the object that holds it.
    if (std::binary_search(marks.grouped.begin(), marks.grouped.end(), &object))
        state = CanvasGroup::ApplyGroupsOf(object, state);
    visit(object, state);
    const core::Transform& at = object.transform();
    for (int i = 0; i < at.childCount(); ++i) WalkFrom(at.GetChild(i)->gameObject(), state, visit, marks);
}

}  // namespace engine::ugui
