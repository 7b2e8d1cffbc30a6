/*
 * Computes a rectangle and a local position from anchors, pivot, anchored position and size delta.
 * ParentRect supplies the area that the anchors divide, and asking it for its rectangle can
 * recurse up the chain of parents. Setters store changes through Assign, while rect() recomputes
 * its cached result when it is marked stale.
 */
#include "engine/core/RectTransform.h"

namespace engine::core {

RectTransform::RectTransform() { isRectTransform = true; }

RectTransform::~RectTransform() = default;

Rect RectTransform::ParentRect() const {
    const Transform* above = parent();
    // The cast relies on the flag set in the constructor, which marks exactly this type.
    if (above && above->IsRectTransform()) return static_cast<const RectTransform*>(above)->rect();
    return {};
}

// In a parent with x -100 and width 200, anchors 0 to 1 and pivot 0.25 give the fraction 0.25 and
// the point -50.
Vector2 RectTransform::AnchorReference() const {
    Rect area = ParentRect();
    float fractionX = anchorMinValue.x + (anchorMaxValue.x - anchorMinValue.x) * pivotValue.x;
    float fractionY = anchorMinValue.y + (anchorMaxValue.y - anchorMinValue.y) * pivotValue.y;
    return {area.x + area.width * fractionX, area.y + area.height * fractionY};
}

Rect RectTransform::rect() const {
    if (!rectStale) return cachedRect;
    Rect area = ParentRect();
    float width = (anchorMaxValue.x - anchorMinValue.x) * area.width + sizeDeltaValue.x;
    float height = (anchorMaxValue.y - anchorMinValue.y) * area.height + sizeDeltaValue.y;
    // The pivot is the local origin, so the lower-left corner lies at minus the pivot's share of
    // the size: width 180 with pivot 0.5 starts at -90.
    cachedRect = {-pivotValue.x * width, -pivotValue.y * height, width, height};
    rectStale = false;
    return cachedRect;
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPositionValue.x - sizeDeltaValue.x * pivotValue.x,
            anchoredPositionValue.y - sizeDeltaValue.y * pivotValue.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPositionValue.x + sizeDeltaValue.x * (1 - pivotValue.x),
            anchoredPositionValue.y + sizeDeltaValue.y * (1 - pivotValue.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // The opposite corner has to be read before the size changes, since it is computed from it.
    // With pivot 0.5, position 0 and size 100, a new minimum of -70 gives size 120 and position
    // -10, and the maximum stays at 50.
    Vector2 upper = offsetMax();
    Assign(sizeDeltaValue, upper - value);
    Assign(anchoredPositionValue,
           {value.x + sizeDeltaValue.x * pivotValue.x, value.y + sizeDeltaValue.y * pivotValue.y});
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 lower = offsetMin();
    Assign(sizeDeltaValue, value - lower);
    Assign(anchoredPositionValue,
           {lower.x + sizeDeltaValue.x * pivotValue.x, lower.y + sizeDeltaValue.y * pivotValue.y});
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    Rect area = rect();
    corners[0] = {area.x, area.y, 0};
    corners[1] = {area.x, area.yMax(), 0};
    corners[2] = {area.xMax(), area.yMax(), 0};
    corners[3] = {area.xMax(), area.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    GetLocalCorners(corners);
    for (Vector3& corner : corners) corner = TransformPoint(corner);
}

// Solves the size formula of rect() for sizeDelta: under a parent 200 wide with anchors 0 to 1, a
// size of 180 stores -20.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect area = ParentRect();
    Vector2 changed = sizeDeltaValue;
    if (axis == Axis::Horizontal)
        changed.x = size - area.width * (anchorMaxValue.x - anchorMinValue.x);
    else
        changed.y = size - area.height * (anchorMaxValue.y - anchorMinValue.y);
    Assign(sizeDeltaValue, changed);
}

Vector3 RectTransform::localPosition() const {
    Vector2 placed = AnchorReference() + anchoredPositionValue;
    return {placed.x, placed.y, Transform::localPosition().z};
}

void RectTransform::SetLocalPosition(Vector3 value) {
    // The inverse of localPosition(): x and y live in the anchored position, and the base
    // transform keeps just z.
    Assign(anchoredPositionValue, value.XY() - AnchorReference());
    Transform::SetLocalPosition({0, 0, value.z});
}

}  // namespace engine::core
