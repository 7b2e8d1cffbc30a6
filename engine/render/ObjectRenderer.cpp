/*
 * Checks the enabled flag and the object's active state before handing the drawing to the
 * subclass's OnDraw.
 */
#include "engine/render/ObjectRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::render {

ObjectRenderer::ObjectRenderer() = default;

ObjectRenderer::~ObjectRenderer() = default;

void ObjectRenderer::Draw(Renderer& renderer, const Affine& placement) const {
    if (!enabledFlag || !gameObject().activeInHierarchy()) return;
    OnDraw(renderer, placement);
}

core::Color ObjectRenderer::MaterialTint() const {
    const Material* current = CurrentMaterial();
    return current ? current->color() : core::Color::White();
}

Affine ObjectRenderer::LocalToDesign(const Affine& placement) const {
    // The right-hand factor applies first: local to world, then world to design.
    return placement * ToAffine(transform().localToWorldMatrix());
}

}  // namespace engine::render
