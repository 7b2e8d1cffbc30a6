#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Affine.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialSlot.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"

namespace engine::ugui {

class Camera;
class Canvas;

// Something a canvas draws in its rect transform (added with it): a colour, a material, and whether
// it takes presses (raycastTarget). What is drawn is tinted by the colour, the material's "_Color",
// the tint a control sets for its state, and the alpha of the canvas groups above.
class Graphic : public core::Behaviour {
public:
    ~Graphic() override;

    core::Color color() const { return colorValue; }
    void SetColor(core::Color value) { colorValue = value; }
    bool raycastTarget() const { return raycastTargetFlag; }
    void SetRaycastTarget(bool value) { raycastTargetFlag = value; }

    const std::shared_ptr<render::Material>& sharedMaterial() const { return materialSlot.shared(); }
    void SetMaterial(std::shared_ptr<render::Material> material) { materialSlot.SetShared(std::move(material)); }
    // This graphic's own copy of its material, made on first use; null without one.
    render::Material* material() { return materialSlot.Instance(); }

    // Set by the controls (a button's pressed colour, a toggle's mark): multiplies the colour.
    core::Color stateTint() const { return tint; }
    void SetStateTint(core::Color value) { tint = value; }

    core::RectTransform& rectTransform() const;
    // The nearest active, enabled canvas at or above the object; null outside canvases.
    const Canvas* canvas() const;

    // Whether the screen point lies in the rect, seen through the camera (none for an overlay).
    bool Raycast(core::Vector2 screenPoint, const Camera* eventCamera) const;
    // Draws nothing while disabled or inactive. worldToDesign maps the canvas's world space into the
    // design space; groupAlpha comes from the canvas groups above.
    void Draw(render::Renderer& renderer, const render::Affine& worldToDesign, float groupAlpha) const;

protected:
    Graphic();

    virtual void OnDraw(render::Renderer& renderer, const render::Affine& localToDesign, float groupAlpha) const = 0;

    // The colour drawn with: colour, state tint, material tint, group alpha.
    core::Color DrawColor(float groupAlpha) const { return Tinted(colorValue, groupAlpha); }
    // Another base colour (a text's coloured span) tinted the same way.
    core::Color Tinted(core::Color base, float groupAlpha) const;
    const render::Material* CurrentMaterial() const { return materialSlot.Current(); }
    // A rectangle of the local space (y up) as a quad of the design space.
    static render::Quad LocalQuad(core::Rect local, const render::Affine& localToDesign);

private:
    render::MaterialSlot materialSlot;
    core::Color colorValue = core::Color::White();
    core::Color tint = core::Color::White();
    bool raycastTargetFlag = true;
};

}  // namespace engine::ugui
