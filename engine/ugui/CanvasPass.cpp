/*
 * Draws the canvases through a callback that is added to the draw layers on construction and
 * removed by its id on destruction. Draw re-lays the canvases, then walks each unit. Graphics get
 * the unit's placement and the group alpha, object renderers the placement alone.
 */
#include "engine/ugui/CanvasPass.h"

#include "engine/core/GameObject.h"
#include "engine/ugui/Canvas.h"
#include "engine/ugui/Graphic.h"

namespace engine::ugui {

CanvasPass::CanvasPass(render::DrawLayers& layers_)
    : layers(layers_),
      layerId(layers_.Add(render::DrawOrder::Canvases, [](render::Renderer& renderer) { Draw(renderer); })) {}

CanvasPass::~CanvasPass() { layers.Remove(layerId); }

void CanvasPass::Draw(render::Renderer& renderer) {
    // Comes first, so that the placements read below belong to the current screen.
    Canvas::RelayoutAll();
    for (const Canvas* unit : Canvas::DrawUnits()) {
        const render::Affine placement = unit->WorldToDesign();
        unit->Walk([&](core::GameObject& object, const CanvasGroup::State& state) {
            const core::Component* placed = &object.transform();
            object.ForEachComponent<core::Component>([&](const core::Component& component) {
                // The transform is neither kind, so it skips both casts.
                if (&component == placed) return;
                if (const auto* graphic = dynamic_cast<const Graphic*>(&component))
                    graphic->Draw(renderer, placement, state.alpha);
                else if (const auto* drawn = dynamic_cast<const render::ObjectRenderer*>(&component))
                    drawn->Draw(renderer, placement);
            });
        });
    }
}

bool CanvasPass::DrawsRenderer(const render::ObjectRenderer& renderer) {
    return renderer.GetComponentInParent<Canvas>(true) != nullptr;
}

}  // namespace engine::ugui
