/*
 * Walks every canvas's graphics in draw order, keeps those the point hits and returns them
 * reversed, since the last one drawn lies on top.
 */
#include "engine/ugui/Raycaster.h"

#include <algorithm>

#include "engine/ugui/Camera.h"
#include "engine/ugui/Canvas.h"
#include "engine/ugui/Graphic.h"

namespace engine::ugui {

std::vector<RaycastResult> Raycaster::RaycastAll(core::Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    int drawIndex = 0;
    for (Canvas* unit : Canvas::DrawUnits()) {
        Camera* camera = unit->EventCamera();
        const int order = unit->sortingOrder();
        unit->Walk([&](core::GameObject& object, const CanvasGroup::State& state) {
            for (Graphic* graphic : object.GetComponents<Graphic>()) {
                // Numbered before the tests, so a graphic that is skipped still takes its place:
                // when the second of three is skipped, the others hold 0 and 2.
                const int index = drawIndex++;
                if (!state.blocksRaycasts || !graphic->isActiveAndEnabled() || !graphic->raycastTarget()) continue;
                if (!graphic->Raycast(screenPoint, camera)) continue;
                hits.push_back({object, *graphic, *unit, camera, order, index});
            }
        });
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace engine::ugui
