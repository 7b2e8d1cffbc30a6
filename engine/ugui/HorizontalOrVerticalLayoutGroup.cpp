/*
 * Lays children in a row or a column in two passes: the first sums their sizes and gaps, the
 * second walks a cursor along the axis. Across the axis each child is aligned on its own.
 */
#include "engine/ugui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ugui {

HorizontalOrVerticalLayoutGroup::HorizontalOrVerticalLayoutGroup(bool vertical_) : vertical(vertical_) {}

HorizontalOrVerticalLayoutGroup::~HorizontalOrVerticalLayoutGroup() = default;

void HorizontalOrVerticalLayoutGroup::Place(const std::vector<core::RectTransform*>& children, core::Rect inner) {
    if (children.empty()) return;
    float along = gap * static_cast<float>(children.size() - 1);
    for (const core::RectTransform* child : children) {
        const core::Rect own = child->rect();
        along += vertical ? own.height : own.width;
    }
    // Negative when the children overflow; the alignment fraction then shares out the overflow.
    // Widths 50 and 30 with gap 10 in 200 leave 110, so a fraction of 0.5 starts them at 55 and
    // 115.
    const float alongFree = (vertical ? inner.height : inner.width) - along;
    // From the top (vertical) or the left (horizontal).
    float cursor = alongFree * (vertical ? VerticalFraction(childAlignment()) : HorizontalFraction(childAlignment()));
    for (core::RectTransform* child : children) {
        const core::Rect own = child->rect();
        const core::Vector2 size{own.width, own.height};
        core::Vector2 topLeft;
        if (vertical) {
            // The cursor counts downwards from the top while y grows upwards, hence the
            // subtraction.
            topLeft = {inner.x + (inner.width - size.x) * HorizontalFraction(childAlignment()), inner.yMax() - cursor};
            cursor += size.y + gap;
        } else {
            topLeft = {inner.x + cursor, inner.yMax() - (inner.height - size.y) * VerticalFraction(childAlignment())};
            cursor += size.x + gap;
        }
        PlaceChild(*child, topLeft, size);
    }
}

}  // namespace engine::ugui
