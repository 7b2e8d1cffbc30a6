/*
 * Holds a draw layer at the World order that draws the object renderers no canvas draws, once
 * through each active camera. Draw searches for renderers and cameras afresh on each call and
 * keeps nothing between frames, so the pass itself stores only its layer registration.
 */
#include "engine/ugui/CameraPass.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ObjectRenderer.h"
#include "engine/render/WorldPass.h"
#include "engine/ugui/Camera.h"
#include "engine/ugui/CanvasPass.h"

namespace engine::ugui {

CameraPass::CameraPass(render::DrawLayers& layers_)
    : layers(layers_),
      layerId(layers_.Add(render::DrawOrder::World, [](render::Renderer& renderer) { Draw(renderer); })) {}

CameraPass::~CameraPass() { layers.Remove(layerId); }

std::vector<Camera*> CameraPass::CamerasByDepth() {
    std::vector<Camera*> cameras = core::GameObject::FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* camera) { return !camera->isActiveAndEnabled(); });
    // A stable sort, so cameras of equal depth keep the order the search found them in.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

void CameraPass::Draw(render::Renderer& renderer) {
    std::vector<render::ObjectRenderer*> drawn = core::GameObject::FindObjectsOfType<render::ObjectRenderer>();
    // Renderers that a canvas draws are left out here, or they would appear twice.
    std::erase_if(drawn, [](const render::ObjectRenderer* each) { return CanvasPass::DrawsRenderer(*each); });
    // Only sortingOrder counts; ties keep the order of the search.
    std::stable_sort(drawn.begin(), drawn.end(), [](const render::ObjectRenderer* a, const render::ObjectRenderer* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    const std::vector<Camera*> cameras = CamerasByDepth();
    if (cameras.empty()) {
        for (const render::ObjectRenderer* each : drawn) each->Draw(renderer, render::WorldPass::CameraLessPlacement());
        return;
    }
    // Cameras form the outer loop, so a later camera draws its whole set over an earlier one's,
    // whatever the sorting orders of the renderers.
    for (const Camera* camera : cameras) {
        const render::Affine placement = camera->WorldToDesign();
        for (const render::ObjectRenderer* each : drawn) each->Draw(renderer, placement);
    }
}

}  // namespace engine::ugui
