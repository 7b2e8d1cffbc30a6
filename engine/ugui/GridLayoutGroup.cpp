/*
 * Settles a column count from the constraint, derives the rows from it, then aligns the whole
 * block and places each child by its index. A last row that is not full keeps to the left columns
 * of the block.
 */
#include "engine/ugui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ugui {

GridLayoutGroup::GridLayoutGroup() = default;

GridLayoutGroup::~GridLayoutGroup() = default;

void GridLayoutGroup::Place(const std::vector<core::RectTransform*>& children, core::Rect inner) {
    if (children.empty()) return;
    const int total = static_cast<int>(children.size());
    int columns = 1;
    if (rule == Constraint::FixedColumnCount) {
        columns = count;
    } else if (rule == Constraint::FixedRowCount) {
        // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        columns = (total + count - 1) / count;
    } else if (cell.x + gap.x > 0) {
        // The last cell needs no gap after it, so one gap is added to the width: 320 wide, cells
        // 100, gap 10 gives 330 / 110 = 3.
        columns = static_cast<int>(std::floor((inner.width + gap.x) / (cell.x + gap.x)));
    }
    // Keeps the divisor below above zero, even when the rect is narrower than a cell.
    columns = std::clamp(columns, 1, total);
    const int rows = (total + columns - 1) / columns;
    const core::Vector2 block{cell.x * static_cast<float>(columns) + gap.x * static_cast<float>(columns - 1),
                              cell.y * static_cast<float>(rows) + gap.y * static_cast<float>(rows - 1)};
    const float left = inner.x + (inner.width - block.x) * HorizontalFraction(childAlignment());
    const float top = inner.yMax() - (inner.height - block.y) * VerticalFraction(childAlignment());
    for (int i = 0; i < total; ++i) {
        const auto column = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
        PlaceChild(*children[static_cast<std::size_t>(i)],
                   {left + column * (cell.x + gap.x), top - row * (cell.y + gap.y)}, cell);
    }
}

}  // namespace engine::ugui
