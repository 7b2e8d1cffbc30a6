/*
 * Registers a draw callback for its own lifetime; each call gathers the renderers afresh, filters,
 * sorts and draws them.
 */
#include "engine/render/WorldPass.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::render {

WorldPass::WorldPass(DrawLayers& layers_)
    : layers(layers_), layerId(layers_.Add(DrawOrder::World, [this](Renderer& renderer) { Draw(renderer); })) {}

// The callback holds this object's address, so it must go first.
WorldPass::~WorldPass() { layers.Remove(layerId); }

void WorldPass::Draw(Renderer& renderer) const {
    std::vector<ObjectRenderer*> renderers = core::GameObject::FindObjectsOfType<ObjectRenderer>();
    if (skip) std::erase_if(renderers, [this](const ObjectRenderer* each) { return skip(*each); });
    // Stable, so orders 1, 0, 1 for A, B, C draw as B, A, C.
    std::stable_sort(renderers.begin(), renderers.end(), [](const ObjectRenderer* a, const ObjectRenderer* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    for (const ObjectRenderer* each : renderers) each->Draw(renderer, placement);
}

}  // namespace engine::render
