/*
 * Checks a list's layout, item pool, selection and scrolling on one shelf built from JSON. The
 * fixture adds the package, registers the tile class and only then creates the screen, so the
 * three initial items are of that class. Tests change the shelf through its own calls or through
 * injected pointer input, and step frames where time matters. The numbers follow from tiles 100
 * wide with gaps of 10: three fill the view of 320 exactly, so a scrolling test first adds more.
 */
#include "engine/toolkit/List.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/ItemDescription.h"
#include "engine/toolkit/ScrollPane.h"
#include "engine/toolkit/TextField.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::Vector2;
using engine::toolkit::Button;
using engine::toolkit::Component;
using engine::toolkit::Controller;
using engine::toolkit::Element;
using engine::toolkit::EventContext;
using engine::toolkit::ItemDescription;
using engine::toolkit::List;
using engine::toolkit::ObjectFactory;
using engine::toolkit::Package;
using engine::toolkit::ScrollPane;
using engine::toolkit::TextField;

// A shelf of 100 x 80 buttons, 10 apart, in a view 320 wide at (0, 0) of a full-screen component.
const char* const Shelf = R"({"name": "L", "id": "list0001", "items": [
  {"id": "t1", "name": "Tile", "type": "component", "extension": "button", "width": 100, "height": 80,
   "controllers": [{"name": "button", "pages": ["up", "down"]}],
   "children": [{"name": "title", "kind": "text", "text": ""}]},
  {"id": "w1", "name": "Wide", "type": "component", "width": 200, "height": 80},
  {"id": "s1", "name": "Screen", "type": "component", "width": 1080, "height": 1920,
   "controllers": [{"name": "tab", "pages": ["a", "b", "c"]}],
   "children": [{"name": "shelf", "kind": "list", "width": 320, "height": 80, "layout": "row", "columnGap": 10,
                 "defaultItem": "Tile", "scroll": "horizontal", "decelerationRate": 0.5,
                 "selectionController": "tab",
                 "items": [{"title": "One"}, {"title": "Two"}, {"title": "Three"}]}]}
]})";

// Counts construction hooks. An item taken from the pool does not raise it, which is how the tests
// tell reuse from building.
int tilesBuilt = 0;

class UI_Tile : public Button {
public:
    TextField* m_title = nullptr;

protected:
    void ConstructFromDescription(const ItemDescription& description) override {
        Button::ConstructFromDescription(description);
        // Bound once, at construction. A tile that returns from the pool keeps this pointer.
        m_title = &GetChildAt(0).As<TextField>();
        ++tilesBuilt;
    }
};

class ListTest : public toolkit_test::ToolkitTest {
protected:
    ListTest() {
        tilesBuilt = 0;
        AddJson(Shelf);
        // Comes after AddJson, which makes the address known, and before CreateObject, which picks
        // the class.
        ObjectFactory::Register<UI_Tile>(Package::ItemAddress("L", "Tile"));
        // The root owns the screen from here on, so the two members are plain pointers into the
        // tree.
        screen = &root->AddChild(Package::CreateObject("L", "Screen")).As<Component>();
        shelf = &screen->GetChild("shelf")->As<List>();
    }

    Component* screen = nullptr;
    List* shelf = nullptr;
};

// Items start at multiples of 110. The wide one begins at 330 and is 200 across, so the content
// ends at 530, with no gap after the last item.
TEST_F(ListTest, ItemsOfARowAreSpacedByTheGap) {
    ASSERT_EQ(shelf->numItems(), 3);
    EXPECT_EQ(shelf->GetChildAt(0).x(), 0);
    EXPECT_EQ(shelf->GetChildAt(1).x(), 110);
    EXPECT_EQ(shelf->GetChildAt(2).x(), 220);
    EXPECT_EQ(shelf->GetChildAt(1).text(), "Two");
    shelf->AddItemFromPool(Package::ItemAddress("L", "Wide"));
    EXPECT_EQ(shelf->GetChildAt(3).x(), 330);
    EXPECT_EQ(shelf->contentSize(), (Vector2{530, 80}));
}

// A layout and the positions expected of the items, in child order.
struct Flow {
    engine::toolkit::ListLayout layout;
    std::vector<Vector2> places;
};

class Layouts : public ListTest, public ::testing::WithParamInterface<Flow> {};

TEST_P(Layouts, PlaceTheItems) {
    // Narrow enough to make the flows wrap. The column gap of 10 comes from the JSON and the line
    // gap is set here; positions are read back without stepping a frame.
    shelf->SetSize(250, 200);
    shelf->SetLineGap(5);
    shelf->SetLayout(GetParam().layout);
    for (std::size_t i = 0; i < GetParam().places.size(); ++i)
        EXPECT_EQ(shelf->GetChildAt(static_cast<int>(i)).position(), GetParam().places[i]) << i;
}

// FlowHorizontal fits two tiles in 250, as they take 210 and a third would need 320, so the third
// starts a line at 80 + 5. FlowVertical fits two in the height of 200, as they take 165 and a
// third would need 250, so it starts a column at 110. Column does not wrap, though its third tile
// ends at 250.
INSTANTIATE_TEST_SUITE_P(
    List, Layouts,
    ::testing::Values(Flow{engine::toolkit::ListLayout::Column, {{0, 0}, {0, 85}, {0, 170}}},
                      Flow{engine::toolkit::ListLayout::FlowHorizontal, {{0, 0}, {110, 0}, {0, 85}}},
                      Flow{engine::toolkit::ListLayout::FlowVertical, {{0, 0}, {0, 85}, {110, 0}}}));

TEST_F(ListTest, ThePoolGivesBackTheSameObjectsWithTheirBindings) {
    EXPECT_EQ(tilesBuilt, 3);
    std::vector<Element*> before;
    for (int i = 0; i < shelf->numItems(); ++i) before.push_back(&shelf->GetChildAt(i));
    shelf->ReturnAllToPool();
    EXPECT_EQ(shelf->numItems(), 0);
    // The pool is kept per item address, so the count is asked for the tile's.
    EXPECT_EQ(shelf->PoolCount(shelf->defaultItem()), 3);
    for (int i = 0; i < 4; ++i) shelf->AddItemFromPool();
    EXPECT_EQ(tilesBuilt, 4);  // three came back from the pool, one was built
    for (int i = 0; i < 3; ++i) {
        Element& item = shelf->GetChildAt(i);
        // Looks among all the earlier objects, since the order in which the pool hands them out is
        // not part of the rule.
        EXPECT_NE(std::find(before.begin(), before.end(), &item), before.end());
        EXPECT_NE(item.As<UI_Tile>().m_title, nullptr);
    }
}

// An address that names no item gives null and adds no child, not even an empty one.
TEST_F(ListTest, AnUnknownAddressTakesNothing) {
    EXPECT_EQ(shelf->AddItemFromPool("ui://list0001zz"), nullptr);
    EXPECT_EQ(shelf->numItems(), 3);
}

TEST_F(ListTest, TheSelectionIsSetBeforeTheItemClick) {
    // Neither an index nor the -1 of an empty selection, so a handler that did not run would show.
    int selectedAtClick = -2;
    Element* clicked = nullptr;
    Element* sender = nullptr;
    shelf->onItemClick.Set([&](EventContext& context) {
        selectedAtClick = shelf->selectedIndex();
        // The cast needs the exact stored type: the item travels as Element*, and asking for
        // Button* would throw. The sender is the list, so this is how a handler learns which item
        // was clicked.
        clicked = std::any_cast<Element*>(context.data);
        sender = context.sender;
    });
    EXPECT_EQ(shelf->selectedIndex(), -1);
    // Hits the second tile, which spans 110 to 210.
    app.Tap({160, 40});
    EXPECT_EQ(selectedAtClick, 1);
    EXPECT_EQ(clicked, &shelf->GetChildAt(1));
    EXPECT_EQ(sender, shelf);
    EXPECT_TRUE(shelf->GetChildAt(1).As<Button>().selected());
    EXPECT_FALSE(shelf->GetChildAt(0).As<Button>().selected());
}

// List and controller drive each other. An index past the end changes nothing, and clearing the
// selection stays in the list: the controller keeps page 0.
TEST_F(ListTest, TheSelectionControllerFollowsAndLeads) {
    Controller& tab = *screen->GetController("tab");
    shelf->SetSelectedIndex(2);
    EXPECT_EQ(tab.selectedIndex(), 2);
    tab.SetSelectedIndex(0);
    EXPECT_EQ(shelf->selectedIndex(), 0);
    EXPECT_TRUE(shelf->GetChildAt(0).As<Button>().selected());
    shelf->SetSelectedIndex(7);
    EXPECT_EQ(shelf->selectedIndex(), 0);
    shelf->ClearSelection();
    EXPECT_EQ(shelf->selectedIndex(), -1);
    EXPECT_EQ(tab.selectedIndex(), 0);
}

TEST_F(ListTest, ADragScrollsAndMakesNoClick) {
    // Four tiles make 430, which leaves 110 to scroll in a view of 320.
    shelf->AddItemFromPool();
    ScrollPane& pane = *shelf->scrollPane();
    EXPECT_FLOAT_EQ(pane.maxPosition(), 430 - 320);
    int clicks = 0, ends = 0;
    shelf->onItemClick.Set([&] { ++clicks; });
    pane.onScrollEnd.Set([&] { ++ends; });
    app.Input().InjectPointerDown({200, 40});
    app.StepFrames(1);
    app.Input().InjectPointerMove({195, 40});
    app.StepFrames(1);
    EXPECT_FLOAT_EQ(pane.scrollPosition(), 0);  // within the threshold
    app.Input().InjectPointerMove({150, 40});
    app.StepFrames(1);
    // Once the threshold is passed the full way from the press counts, 200 - 150 = 50, including
    // the first 5 units that did not scroll.
    EXPECT_FLOAT_EQ(pane.scrollPosition(), 50);
    EXPECT_TRUE(pane.isDragging());
    // Held still before the release: no coasting.
    app.StepFrames(10);
    app.Input().InjectPointerUp({150, 40});
    app.StepFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(pane.scrollPosition(), 50);
    // The first tile is shown 50 to the left of the view's edge.
    EXPECT_FLOAT_EQ(shelf->GetChildAt(0).LocalToRoot({0, 0}).x, -50);
}

TEST_F(ListTest, InertiaSlowsByTheDecelerationRateEverySixtiethOfASecond) {
    shelf->AddItemFromPool();
    shelf->AddItemFromPool();
    shelf->AddItemFromPool();  // content 650, so 330 to scroll
    ScrollPane& pane = *shelf->scrollPane();
    std::vector<float> positions;
    pane.onScroll.Set([&] { positions.push_back(pane.scrollPosition()); });
    int ends = 0;
    pane.onScrollEnd.Set([&] { ++ends; });
    app.Input().InjectPointerDown({300, 40});
    app.StepFrames(1);
    app.Input().InjectPointerMove({280, 40});
    app.StepFrames(1);
    app.Input().InjectPointerMove({260, 40});  // 20 units in 1/30 s: 600 units a second
    app.StepFrames(1);
    ASSERT_FLOAT_EQ(pane.scrollPosition(), 40);
    // Forgets the positions of the drag, so that what follows is coasting alone.
    positions.clear();
    app.Input().InjectPointerUp({260, 40});
    // More frames than the motion needs: three report a position, and the rest must add none.
    app.StepFrames(10);
    // Each frame is two steps of 1/60 s: 600 / 60 = 10, then 5, 2.5, 1.25, 0.625 and 0.3125, after which
    // the speed is below 10 units a second.
    const std::vector<float> expected{55, 58.75f, 59.6875f};
    // Asserted, as the loop below would read past the end of a shorter list.
    ASSERT_EQ(positions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(positions[i], expected[i], 1e-3) << i;
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(pane.isMoving());
}

// Item 3 spans 330 to 430, so its right edge meets the view's at 430 - 320 = 110. There the view
// shows 110 to 430, which already holds item 2 at 220 to 320. That call does not move the pane and
// sends no event, hence two scrolls for three calls.
TEST_F(ListTest, ScrollingToAnItemBringsItIntoView) {
    shelf->AddItemFromPool();
    ScrollPane& pane = *shelf->scrollPane();
    int scrolls = 0;
    pane.onScroll.Set([&] { ++scrolls; });
    pane.ScrollToItem(3);
    EXPECT_FLOAT_EQ(pane.scrollPosition(), 110);
    pane.ScrollToItem(2);
    EXPECT_FLOAT_EQ(pane.scrollPosition(), 110);  // already wholly in view
    pane.ScrollToItem(0);
    EXPECT_FLOAT_EQ(pane.scrollPosition(), 0);
    EXPECT_EQ(scrolls, 2);

    int ends = 0;
    pane.onScrollEnd.Set([&] { ++ends; });
    // The target is cut to the maximum of 110. With the second argument true the pane glides
    // there, so the position is unchanged until time passes.
    pane.ScrollTo(1000, true);
    EXPECT_FLOAT_EQ(pane.scrollPosition(), 0);
    app.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(pane.scrollPosition(), 110);
    EXPECT_EQ(ends, 1);
}

TEST_F(ListTest, AClickedItemInViewIsSelectedWhereTheScrollPutsIt) {
    // Without a fourth tile there would be nothing to scroll and the next call could not move the
    // pane.
    shelf->AddItemFromPool();
    shelf->scrollPane()->ScrollTo(110);
    // The fourth item now lies at 220 to 320 of the view.
    app.Tap({250, 40});
    EXPECT_EQ(shelf->selectedIndex(), 3);
}

}  // namespace
