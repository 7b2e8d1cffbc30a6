#pragma once

#include "engine/ugui/LayoutGroup.h"

namespace engine::ugui {

// Children in cells of one size, row by row from the top left. Without a constraint a row holds as
// many cells as fit the width (at least one); a fixed column or row count sets it instead.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup();
    ~GridLayoutGroup() override;

    core::Vector2 cellSize() const { return cell; }
    void SetCellSize(core::Vector2 value) { cell = value; }
    core::Vector2 spacing() const { return gap; }
    void SetSpacing(core::Vector2 value) { gap = value; }
    Constraint constraint() const { return rule; }
    void SetConstraint(Constraint value) { rule = value; }
    int constraintCount() const { return count; }
    // A count below 1 is taken as 1.
    void SetConstraintCount(int value) { count = value < 1 ? 1 : value; }

protected:
    void Place(const std::vector<core::RectTransform*>& children, core::Rect inner) override;

private:
    core::Vector2 cell{100, 100};
    core::Vector2 gap;
    Constraint rule = Constraint::Flexible;
    int count = 2;
};

}  // namespace engine::ugui
