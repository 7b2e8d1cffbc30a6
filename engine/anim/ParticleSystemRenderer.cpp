/*
 * Turns each living particle into one textured quad. OnDraw reads the particle list of the system
 * on the same object, works out the transform, tint and fallback picture once, and then draws in
 * list order, so newer particles are submitted after older ones. Size and colour are asked from
 * the system per particle, because they depend on its age.
 */
#include "engine/anim/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

namespace engine::anim {

namespace {

// A white disc, opaque in its inner part and fading to its rim.
const render::Texture& Dot() {
    // Built on the first call that needs it and then shared by every renderer without a picture of
    // its own.
    static const std::unique_ptr<render::Texture> dot = [] {
        constexpr int size = 32;
        auto texture = render::Texture::Create(size, size);
        std::vector<core::Color> pixels;
        pixels.reserve(size * size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
                const float distance = std::sqrt(dx * dx + dy * dy);
                // Pixel centres are mapped to -1 to 1 on both axes. Alpha stays 1 up to a distance
                // of 0.6, is 0.5 at 0.8, and the clamp keeps the corners beyond 1 at 0.
                pixels.push_back({1, 1, 1, std::clamp((1 - distance) / 0.4f, 0.0f, 1.0f)});
            }
        }
        texture->SetPixels(pixels);
        return texture;
    }();
    return *dot;
}

}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer() = default;

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

void ParticleSystemRenderer::OnDraw(render::Renderer& renderer, const render::Affine& placement) const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return;
    const bool local = system->main.simulationSpace == ParticleSimulationSpace::Local;
    const render::Affine toDesign = local ? LocalToDesign(placement) : placement;
    // Local particles get the emitter's scale through toDesign, so applying it here as well would
    // scale them twice. World particles miss it there and take it into their half size.
    const core::Vector3 scale = local ? core::Vector3::One() : transform().lossyScale();
    const core::Color tint = MaterialTint();
    const render::Material* material = CurrentMaterial();
    // Holding the shared pointer keeps the material's texture alive for the whole loop. It stays
    // null when the sprite has a texture, which takes precedence.
    const std::shared_ptr<render::Texture> picture =
        spriteValue.GetTexture() || !material ? nullptr : material->mainTexture();
    for (const ParticleSystem::Particle& particle : system->particles()) {
        const float size = system->SizeOf(particle);
        const core::Vector2 half{size * scale.x / 2, size * scale.y / 2};
        const core::Vector2 p = particle.position;
        // Corners run from the top left clockwise, with y up.
        const render::Quad corners =
            render::Quad{{core::Vector2{p.x - half.x, p.y + half.y}, core::Vector2{p.x + half.x, p.y + half.y},
                          core::Vector2{p.x + half.x, p.y - half.y}, core::Vector2{p.x - half.x, p.y - half.y}}}
                .Transformed(toDesign);
        const core::Color color = system->ColorOf(particle) * tint;
        if (spriteValue.GetTexture()) {
            renderer.DrawSprite(spriteValue, corners, color);
        } else {
            const render::Texture& texture = picture ? *picture : Dot();
            renderer.DrawSprite(texture,
                                {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())},
                                corners, color);
        }
    }
}

}  // namespace engine::anim
