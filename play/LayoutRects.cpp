/*
 * Creates named children under a parent and returns their RectTransform for further changes. Both
 * builders create the child with a RectTransform, which the cast in Rect depends on.
 */
#include "play/LayoutRects.h"

#include <utility>

using engine::core::GameObject;
using engine::core::RectTransform;
using engine::core::Vector2;

// The cast is not checked at run time: the object must have a RectTransform as its transform.
RectTransform& LayoutRects::Rect(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

RectTransform& LayoutRects::Centred(GameObject& parent, std::string name, Vector2 size, Vector2 position) {
    GameObject& child = GameObject::CreateWithRectTransform(std::move(name), &parent.transform());
    RectTransform& rect = Rect(child);
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

RectTransform& LayoutRects::Stretched(GameObject& parent, std::string name, Vector2 offsetMin, Vector2 offsetMax) {
    GameObject& child = GameObject::CreateWithRectTransform(std::move(name), &parent.transform());
    RectTransform& rect = Rect(child);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // The offsets count from the anchors set above, so zero offsets cover the parent exactly.
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}
