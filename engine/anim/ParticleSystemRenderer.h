#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MaterialSlot.h"
#include "engine/render/ObjectRenderer.h"
#include "engine/render/Sprite.h"

namespace engine::anim {

// Draws the particles of the ParticleSystem on its object, each a square of its size around its
// position, tinted by its colour and the material's "_Color". The picture is the sprite when it has
// a texture, else the material's "_MainTex", else a soft round dot. Local-space particles turn and
// scale with the emitter; world-space ones keep upright and scale with the emitter's scale.
//
// The particles draw no trails: the trail material is kept, with its own copy like the material, for
// the code that sets its shader.
class ParticleSystemRenderer : public render::ObjectRenderer {
public:
    ParticleSystemRenderer();
    ~ParticleSystemRenderer() override;

    const render::Sprite& sprite() const { return spriteValue; }
    void SetSprite(render::Sprite value) { spriteValue = std::move(value); }

    const std::shared_ptr<render::Material>& sharedTrailMaterial() const { return trail.shared(); }
    void SetSharedTrailMaterial(std::shared_ptr<render::Material> material) { trail.SetShared(std::move(material)); }
    // This renderer's own copy of the trail material, made on first use; null without one.
    render::Material* trailMaterial() { return trail.Instance(); }

protected:
    void OnDraw(render::Renderer& renderer, const render::Affine& placement) const override;

private:
    render::Sprite spriteValue;
    render::MaterialSlot trail;
};

}  // namespace engine::anim
