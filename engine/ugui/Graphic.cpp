/*
 * Shared base of whatever a canvas draws. Draw joins the object's transform to the canvas mapping
 * and hands the result to the subclass's OnDraw, which gets its colour from DrawColor and its
 * corners from LocalQuad. Raycast works apart from that path and reads only the rect.
 */
#include "engine/ugui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/ObjectRenderer.h"
#include "engine/ugui/Canvas.h"
#include "engine/ugui/RectUtility.h"

namespace engine::ugui {

Graphic::Graphic() { gameObject().AddComponent<core::RectTransform>(); }

Graphic::~Graphic() = default;

core::RectTransform& Graphic::rectTransform() const {
    // The constructor made sure of it, and a transform is never swapped back to a plain one.
    return static_cast<core::RectTransform&>(transform());
}

// A disabled canvas is skipped and the walk goes on to the parents.
const Canvas* Graphic::canvas() const {
    for (const core::Transform* at = &transform(); at; at = at->parent())
        for (const Canvas* each : at->gameObject().GetComponents<Canvas>())
            if (each->isActiveAndEnabled()) return each;
    return nullptr;
}

bool Graphic::Raycast(core::Vector2 screenPoint, const Camera* eventCamera) const {
    return RectUtility::ContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

// The product applies the right-hand matrix first: local to world, then world to design.
void Graphic::Draw(render::Renderer& renderer, const render::Affine& worldToDesign, float groupAlpha) const {
    if (!isActiveAndEnabled()) return;
    OnDraw(renderer, worldToDesign * render::ObjectRenderer::ToAffine(transform().localToWorldMatrix()), groupAlpha);
}

// Group alpha scales only the alpha channel, so fading leaves the hue alone.
core::Color Graphic::Tinted(core::Color base, float groupAlpha) const {
    const render::Material* current = CurrentMaterial();
    core::Color drawn = base * tint * (current ? current->color() : core::Color::White());
    drawn.a *= groupAlpha;
    return drawn;
}

// Corners run from the top left clockwise; with y up, yMax is the top edge.
render::Quad Graphic::LocalQuad(core::Rect local, const render::Affine& localToDesign) {
    return render::Quad{{core::Vector2{local.x, local.yMax()}, core::Vector2{local.xMax(), local.yMax()},
                         core::Vector2{local.xMax(), local.y}, core::Vector2{local.x, local.y}}}
        .Transformed(localToDesign);
}

}  // namespace engine::ugui
