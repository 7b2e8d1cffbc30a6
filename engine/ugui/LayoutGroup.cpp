/*
 * Gathers the children to lay out, shrinks the rect by the padding and leaves the arrangement to
 * the subclass's Place, which positions each child through PlaceChild. Because Rebuild runs again
 * every LateUpdate, positions set on these children by other code do not last.
 */
#include "engine/ugui/LayoutGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ugui {

LayoutGroup::LayoutGroup() { gameObject().AddComponent<core::RectTransform>(); }

LayoutGroup::~LayoutGroup() = default;

core::RectTransform& LayoutGroup::rectTransform() const { return static_cast<core::RectTransform&>(transform()); }

void LayoutGroup::Rebuild() {
    std::vector<core::RectTransform*> children;
    const core::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        core::Transform* child = self.GetChild(i);
        auto* rect = dynamic_cast<core::RectTransform*>(child);
        // Children with a plain transform or switched off themselves take up no cell.
        if (rect && child->gameObject().activeSelf()) children.push_back(rect);
    }
    // With y up, the bottom padding moves the origin and the top padding only reduces the height.
    const core::Rect area = rectTransform().rect();
    Place(children, {area.x + pad.left, area.y + pad.bottom, area.width - pad.left - pad.right,
                     area.height - pad.top - pad.bottom});
}

// Both anchors share one point, so the size delta is the size itself. The anchored position
// locates the pivot: a 100 by 40 child with a centred pivot, put in the group's top left corner,
// gets (50, -20).
void LayoutGroup::PlaceChild(core::RectTransform& child, core::Vector2 topLeft, core::Vector2 size) const {
    const core::Rect area = rectTransform().rect();
    const core::Vector2 pivot = child.pivot();
    child.SetAnchorMin({0, 1});
    child.SetAnchorMax({0, 1});
    child.SetSizeDelta(size);
    // Anchored at the top left corner of the group's rect.
    child.SetAnchoredPosition(
        {topLeft.x - area.x + size.x * pivot.x, topLeft.y - area.yMax() - size.y * (1 - pivot.y)});
}

void LayoutGroup::OnEnable() { Rebuild(); }

void LayoutGroup::LateUpdate() { Rebuild(); }

}  // namespace engine::ugui
