#pragma once

#include <vector>

#include "engine/render/DrawLayers.h"
#include "engine/render/Renderer.h"

namespace engine::ugui {

class Camera;

// Draws, at the World order of the draw layers, the world renderers outside canvases through the
// active, enabled cameras in depth order (each camera draws them all); without a camera, as the
// world pass does (a world unit on a design pixel, origin at the bottom left). The composition root
// uses it instead of render::WorldPass where scenes have cameras. Lives no longer than its draw layers.
class CameraPass {
public:
    explicit CameraPass(render::DrawLayers& layers);
    ~CameraPass();
    CameraPass(const CameraPass&) = delete;
    CameraPass& operator=(const CameraPass&) = delete;

    static void Draw(render::Renderer& renderer);
    // Lower depths first, equal depths in hierarchy order.
    static std::vector<Camera*> CamerasByDepth();

private:
    render::DrawLayers& layers;
    int layerId;
};

}  // namespace engine::ugui
