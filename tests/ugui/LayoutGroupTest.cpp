/*
 * Checks where the vertical, horizontal and grid layout groups put the children of a fixed 400 x
 * 300 panel. A case adds sized children first, then the group component with its settings, and
 * calls Rebuild so that the positions can be read without running a frame. Placed turns a child's
 * own rect into panel coordinates and ExpectRect compares it with figures worked out by hand.
 * Rects are given by their lower left corner, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTest.h"
#include "engine/ugui/GridLayoutGroup.h"
#include "engine/ugui/HorizontalLayoutGroup.h"
#include "engine/ugui/VerticalLayoutGroup.h"

namespace ugui_test {
namespace {

using engine::core::Rect;
using engine::ugui::GridLayoutGroup;
using engine::ugui::HorizontalLayoutGroup;
using engine::ugui::LayoutGroup;
using engine::ugui::TextAnchor;
using engine::ugui::VerticalLayoutGroup;

// A 400 x 300 panel at the centre; children are asked for their rect in the panel's local space
// (origin at its centre, so its top left is (-200, 150)).
class LayoutGroupTest : public UiTest {
protected:
    void SetUp() override {
        canvas = &MakeCanvas("Canvas");
        panel = &GameObject::CreateWithRectTransform("Panel", &canvas->transform());
        Rect(*panel).SetSizeDelta({400, 300});
    }

    RectTransform& AddChild(Vector2 size) {
        GameObject& child = GameObject::CreateWithRectTransform("Child", &panel->transform());
        Rect(child).SetSizeDelta(size);
        return Rect(child);
    }

    // The child's rect in the panel's space.
    static engine::core::Rect Placed(const RectTransform& child) {
        // The own rect is measured from the child's pivot, so adding the pivot's position gives
        // the lower left corner in the panel. Rotation and scale are left out, so this holds only
        // for children that have neither.
        const auto own = child.rect();
        const auto at = child.localPosition();
        return {at.x + own.x, at.y + own.y, own.width, own.height};
    }

    engine::ugui::Canvas* canvas = nullptr;
    GameObject* panel = nullptr;
};

void ExpectRect(engine::core::Rect actual, engine::core::Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

TEST_F(LayoutGroupTest, VerticalPlacesActiveChildrenTopDownInOrder) {
    auto& a = AddChild({100, 40});
    auto& hidden = AddChild({100, 40});
    auto& b = AddChild({50, 60});
    hidden.gameObject().SetActive(false);
    auto& group = panel->AddComponent<VerticalLayoutGroup>();
    // The padding's first value moves children in from the left and its third down from the top: a
    // has x = -200 + 10 = -190 and y = 150 - 20 - 40 = 90.
    group.SetPadding({10, 0, 20, 0});
    group.SetSpacing(5);
    group.Rebuild();
    ExpectRect(Placed(a), {-190, 90, 100, 40});
    // The inactive child takes neither room nor spacing, so b follows a directly: 90 - 5 - 60 =
    // 25. Later c lands at 25 - 5 - 10 = 10.
    ExpectRect(Placed(b), {-190, 25, 50, 60});
    // Copies made later take their place after the next frame.
    auto& c = AddChild({80, 10});
    app.StepFrames(1);
    ExpectRect(Placed(c), {-190, 10, 80, 10});
}

TEST_F(LayoutGroupTest, HorizontalPlacesChildrenLeftToRightAndAlignsThem) {
    auto& a = AddChild({100, 40});
    auto& b = AddChild({50, 60});
    auto& group = panel->AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10);
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    group.Rebuild();
    // 160 wide in all, centred; each child centred on the height.
    ExpectRect(Placed(a), {-80, -20, 100, 40});
    // The row starts at -160 / 2 = -80, so b begins at -80 + 100 + 10 = 30, and its height of 60
    // puts its bottom at -30.
    ExpectRect(Placed(b), {30, -30, 50, 60});
}

TEST_F(LayoutGroupTest, GridFillsRowsOfCellsThatFitTheWidth) {
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&AddChild({10, 10}));
    auto& grid = panel->AddComponent<GridLayoutGroup>();
    grid.SetCellSize({120, 50});
    grid.SetSpacing({20, 10});
    grid.SetPadding({10, 10, 10, 10});
    grid.Rebuild();
    // (380 + 20) / 140: two cells a row.
    ExpectRect(Placed(*cells[0]), {-190, 90, 120, 50});
    // A step is 140 across and 60 down, cell size plus spacing. The children's own 10 x 10 size is
    // replaced by the cell size.
    ExpectRect(Placed(*cells[1]), {-50, 90, 120, 50});
    ExpectRect(Placed(*cells[2]), {-190, 30, 120, 50});
    ExpectRect(Placed(*cells[4]), {-190, -30, 120, 50});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    grid.Rebuild();
    // A fixed count wins over the width: the third column starts at -190 + 2 * 140 = 90 and runs
    // to 210, past the panel's edge at 200.
    ExpectRect(Placed(*cells[2]), {90, 90, 120, 50});
    ExpectRect(Placed(*cells[3]), {-190, 30, 120, 50});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid.SetConstraintCount(5);
    grid.Rebuild();
    // Five rows for five cells leave a single column, so the last cell sits four steps below the
    // first.
    ExpectRect(Placed(*cells[4]), {-190, 90 - 4 * 60.0f, 120, 50});
}

}  // namespace
}  // namespace ugui_test
