#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Matrix2D.h"
#include "engine/render/Affine.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialSlot.h"
#include "engine/render/Renderer.h"

namespace engine::render {

// A component that draws its object: a sprite, a particle system. Whoever draws the scene (the
// world pass, a canvas in its hierarchy order, a toolkit graph) calls Draw with its placement: the
// map from world space (y up, where Transform::position lies) into the design space.
class ObjectRenderer : public core::Component {
public:
    ~ObjectRenderer() override;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value) { enabledFlag = value; }
    // Lower orders draw first.
    int sortingOrder() const { return order; }
    void SetSortingOrder(int value) { order = value; }

    const std::shared_ptr<Material>& sharedMaterial() const { return materialSlot.shared(); }
    void SetSharedMaterial(std::shared_ptr<Material> material) { materialSlot.SetShared(std::move(material)); }
    // This renderer's own copy of its material, made on first use; null without a material.
    Material* material() { return materialSlot.Instance(); }

    // Draws nothing while disabled or while its object is inactive in the hierarchy.
    void Draw(Renderer& renderer, const Affine& placement) const;

    static Affine ToAffine(const core::Matrix2D& matrix) {
        return {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
    }

protected:
    ObjectRenderer();

    virtual void OnDraw(Renderer& renderer, const Affine& placement) const = 0;

    // The material drawn with: the own copy once made, else the shared one; null without one.
    const Material* CurrentMaterial() const { return materialSlot.Current(); }
    // The material's "_Color", white without a material.
    core::Color MaterialTint() const;
    // Where the object's local space (y up) lands in the design space.
    Affine LocalToDesign(const Affine& placement) const;

private:
    MaterialSlot materialSlot;
    bool enabledFlag = true;
    int order = 0;
};

}  // namespace engine::render
