/*
 * Finds the shader once, then walks the renderers and sets it on their materials; an unknown name
 * leaves them all as they were.
 */
#include "app/ReLoadShader.h"

#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ObjectRenderer.h"
#include "engine/render/Shader.h"

void ReLoadShader::Start() {
    // An unknown name is logged by the lookup.
    const engine::render::Shader* shader = engine::render::Shader::Find(ShanderName);
    if (!shader) return;
    for (auto* renderer : GetComponentsInChildren<engine::render::ObjectRenderer>()) {
        if (engine::render::Material* material = renderer->material()) material->SetShader(*shader);
        // Particle renderers also carry a trail material, which is set separately.
        auto* particles = dynamic_cast<engine::anim::ParticleSystemRenderer*>(renderer);
        if (!particles) continue;
        if (engine::render::Material* trail = particles->trailMaterial()) trail->SetShader(*shader);
    }
}
