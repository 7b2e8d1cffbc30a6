#include "engine/ugui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ugui/Camera.h"
#include "engine/ugui/CanvasScaler.h"
#include "engine/ugui/Screen.h"

namespace engine::ugui {

namespace {

const Canvas* EnclosingCanvas(const core::GameObject& object) {
    for (const core::Transform* at = object.transform().parent(); at; at = at->parent())
        for (const Canvas* canvas : at->gameObject().GetComponents<Canvas>())
            if (canvas->isActiveAndEnabled()) return canvas;
    return nullptr;
}

}  // namespace

Canvas::Canvas() { gameObject().AddComponent<core::RectTransform>(); }

Canvas::~Canvas() = default;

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
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(screen / factor);
    rect->SetLocalEulerAngles({});
    if (const Camera* through = EventCamera(); through && through->CanMap()) {
        const float worldPerUnit = factor / through->PixelsPerUnit();
        rect->SetLocalScale({worldPerUnit, worldPerUnit, 1});
        const core::Vector3 eye = through->transform().position();
        rect->SetPosition({eye.x, eye.y, eye.z + distance});
    } else {
        rect->SetLocalScale({factor, factor, 1});
        rect->SetPosition({screen.x / 2, screen.y / 2, 0});
    }
}

void Canvas::OnEnable() { Relayout(); }

void Canvas::RelayoutAll() {
    for (Canvas* canvas : core::GameObject::FindObjectsOfType<Canvas>()) canvas->Relayout();
}

std::vector<Canvas*> Canvas::DrawUnits() {
    std::vector<Canvas*> units = core::GameObject::FindObjectsOfType<Canvas>();
    std::erase_if(units,
                  [](const Canvas* canvas) { return !canvas->isActiveAndEnabled() || !canvas->DrawsOnItsOwn(); });
    std::stable_sort(units.begin(), units.end(), [](const Canvas* a, const Canvas* b) { return a->order < b->order; });
    return units;
}

void Canvas::Walk(const Visitor& visit) const {
    if (!isActiveAndEnabled()) return;
    core::GameObject& self = gameObject();
    CanvasGroup::State outer;
    if (const core::Transform* above = transform().parent()) outer = CanvasGroup::StateAt(above->gameObject());
    WalkFrom(self, outer, visit);
}

void Canvas::WalkFrom(core::GameObject& object, CanvasGroup::State state, const Visitor& visit) const {
    if (!object.activeInHierarchy()) return;
    if (&object != &gameObject()) {
        for (const Canvas* nested : object.GetComponents<Canvas>())
            if (nested->isActiveAndEnabled() && nested->overrides) return;
    }
    state = CanvasGroup::ApplyGroupsOf(object, state);
    visit(object, state);
    const core::Transform& at = object.transform();
    for (int i = 0; i < at.childCount(); ++i) WalkFrom(at.GetChild(i)->gameObject(), state, visit);
}

}  // namespace engine::ugui
