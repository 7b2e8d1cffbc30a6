#pragma once

#include <functional>

#include "engine/render/Affine.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/ObjectRenderer.h"
#include "engine/render/Renderer.h"

namespace engine::render {

// Draws, at the World order of the draw layers, the renderers of the active objects of the loaded
// scenes that nobody else draws: by sorting order, equal orders in hierarchy order. Without a
// camera a world unit is a design pixel, y up, origin at the bottom left of the design space.
// Lives no longer than the draw layers it was added to.
class WorldPass {
public:
    using Skip = std::function<bool(const ObjectRenderer&)>;

    static constexpr Affine CameraLessPlacement() { return {1, 0, 0, -1, 0, Renderer::DesignSize.y}; }

    explicit WorldPass(DrawLayers& layers);
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // Renderers for which it answers true are left to whoever draws them (a canvas, a graph).
    void SetSkip(Skip value) { skip = std::move(value); }
    void Draw(Renderer& renderer) const;

    // World space into the design space; a camera sets its own.
    Affine placement = CameraLessPlacement();

private:
    DrawLayers& layers;
    int layerId;
    Skip skip;
};

}  // namespace engine::render
