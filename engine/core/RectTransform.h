#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine::core {

// A transform with a rectangle laid out in the parent's rectangle, y up. The anchors are
// fractions of the parent rectangle; anchoredPosition places the pivot relative to the anchor
// reference point (the anchors blended by the pivot); sizeDelta is the size beyond the span of
// the anchors. Under a parent that is not a RectTransform the parent rectangle is a point at its
// origin. The local position follows from these; it and the rectangle are cached like world placements.
class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin() const { return anchorMinValue; }
    void SetAnchorMin(Vector2 value) { Assign(anchorMinValue, value); }
    Vector2 anchorMax() const { return anchorMaxValue; }
    void SetAnchorMax(Vector2 value) { Assign(anchorMaxValue, value); }
    Vector2 pivot() const { return pivotValue; }
    void SetPivot(Vector2 value) { Assign(pivotValue, value); }
    Vector2 anchoredPosition() const { return anchoredPositionValue; }
    void SetAnchoredPosition(Vector2 value) { Assign(anchoredPositionValue, value); }
    Vector2 sizeDelta() const { return sizeDeltaValue; }
    void SetSizeDelta(Vector2 value) { Assign(sizeDeltaValue, value); }

    // Lower-left and upper-right corners relative to the anchors; setting one keeps the other.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in local space: its origin is the pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // Sets sizeDelta so the rectangle gets that size along axis with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 value) override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;

    Vector2 anchorMinValue{0.5f, 0.5f};
    Vector2 anchorMaxValue{0.5f, 0.5f};
    Vector2 pivotValue{0.5f, 0.5f};
    Vector2 anchoredPositionValue;
    Vector2 sizeDeltaValue{100, 100};
    mutable Rect cachedRect;
};

}  // namespace engine::core
