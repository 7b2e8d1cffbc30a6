/*
 * Takes a screen point through the camera, if there is one, into world space and then through the
 * inverse of the rect's matrix into its local space, where the containment test is a plain
 * rectangle check.
 */
#include "engine/ugui/RectUtility.h"

#include "engine/ugui/Camera.h"

namespace engine::ugui {

bool RectUtility::ContainsScreenPoint(const core::RectTransform& rect, core::Vector2 screenPoint,
                                      const Camera* camera) {
    core::Vector2 local;
    return ScreenToLocal(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

bool RectUtility::ScreenToLocal(const core::RectTransform& rect, core::Vector2 screenPoint, const Camera* camera,
                                core::Vector2& localPoint) {
    // Cleared before either early return, so a failed mapping leaves no old value behind.
    localPoint = {};
    core::Vector2 world = screenPoint;
    if (camera) {
        if (!camera->CanMap()) return false;
        world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).XY();
    }
    const core::Matrix2D toWorld = rect.localToWorldMatrix();
    // A rect scaled to zero on an axis has no inverse to map back with.
    if (toWorld.Determinant() == 0) return false;
    localPoint = toWorld.Inverse().MultiplyPoint(world);
    return true;
}

core::Vector2 RectUtility::WorldToScreen(const Camera* camera, core::Vector3 worldPoint) {
    return camera ? camera->WorldToScreenPoint(worldPoint).XY() : worldPoint.XY();
}

}  // namespace engine::ugui
