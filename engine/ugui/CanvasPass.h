#pragma once

#include "engine/render/DrawLayers.h"
#include "engine/render/ObjectRenderer.h"
#include "engine/render/Renderer.h"

namespace engine::ugui {

// Draws the canvases at the Canvases order of the draw layers: by sorting order, each depth-first in
// sibling order, graphics and object renderers (sprites, particles) at their place in the hierarchy.
// Lives no longer than the draw layers it was added to.
class CanvasPass {
public:
    explicit CanvasPass(render::DrawLayers& layers);
    ~CanvasPass();
    CanvasPass(const CanvasPass&) = delete;
    CanvasPass& operator=(const CanvasPass&) = delete;

    static void Draw(render::Renderer& renderer);
    // Renderers under a canvas are drawn here, not by the world pass.
    static bool DrawsRenderer(const render::ObjectRenderer& renderer);

private:
    render::DrawLayers& layers;
    int layerId;
};

}  // namespace engine::ugui
