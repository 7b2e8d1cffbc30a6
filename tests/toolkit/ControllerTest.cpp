/*
 * Tests how a component's controller picks a page and how gears carry that choice over to the
 * children. The fixture builds one panel from a JSON package, with a three-page controller and
 * children whose gears have values for some pages only. The tests then switch pages by index or by
 * name and read the children back, count change events and logged warnings, and finally add a
 * controller in code.
 */
#include "engine/toolkit/Controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/toolkit/Component.h"
#include "engine/toolkit/Loader.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::Color;
using engine::core::LogLevel;
using engine::core::Vector2;
using engine::toolkit::Component;
using engine::toolkit::Controller;
using engine::toolkit::Element;
using engine::toolkit::Loader;
using engine::toolkit::Package;

// The controller starts on index 1, page "b". Most gears name their page, while the label's uses
// the index 0. The loader's address joins the package id gear0001 and the item id i1, the Dot
// image.
const char* const Gears = R"({"name": "G", "id": "gear0001", "items": [
  {"id": "p1", "name": "Panel", "type": "component", "width": 500, "height": 500,
   "controllers": [{"name": "c", "pages": ["a", "b", "c"], "selected": 1}],
   "children": [
     {"name": "shown", "kind": "graph", "x": 10, "y": 10, "width": 50, "height": 50,
      "gears": [{"type": "display", "controller": "c", "pages": ["b", "c"]},
                {"type": "position", "controller": "c", "values": [{"page": "c", "value": [100, 100]}]},
                {"type": "size", "controller": "c", "values": [{"page": "a", "value": [5, 5]}]},
                {"type": "alpha", "controller": "c", "values": [{"page": "c", "value": 0.5}]},
                {"type": "rotation", "controller": "c", "values": [{"page": "c", "value": 45}]},
                {"type": "grayed", "controller": "c", "values": [{"page": "c", "value": true}]},
                {"type": "touchable", "controller": "c", "values": [{"page": "c", "value": false}]},
                {"type": "color", "controller": "c", "values": [{"page": "c", "value": "#ff0000"}]}]},
     {"name": "label", "kind": "text", "text": "plain",
      "gears": [{"type": "text", "controller": "c", "values": [{"page": 0, "value": "A"}]}]},
     {"name": "pic", "kind": "loader", "width": 10, "height": 10,
      "gears": [{"type": "icon", "controller": "c", "values": [{"page": "c", "value": "ui://gear0001i1"}]}]}
   ]},
  {"id": "i1", "name": "Dot", "type": "image", "width": 4, "height": 4}
]})";

class ControllerTest : public toolkit_test::ToolkitTest {
protected:
    // The package must be loaded before the panel can be created from it. Child 0 is "shown", the
    // first in the list.
    ControllerTest() {
        AddJson(Gears);
        object = Package::CreateObject("G", "Panel");
        panel = &object->As<Component>();
        controller = &panel->GetControllerAt(0);
        shown = &panel->GetChildAt(0);
    }

    // Owns the whole panel; the three pointers below only point into it. As a member of the
    // derived fixture it is destroyed before the base fixture's own members.
    std::unique_ptr<Element> object;
    Component* panel = nullptr;
    Controller* controller = nullptr;
    Element* shown = nullptr;
};

// No page is selected here, so these values come from the build alone. Page "b" is on the display
// gear's list but has no position or text value, hence 10, 10 and "plain".
TEST_F(ControllerTest, GearsApplyAtBuild) {
    EXPECT_EQ(controller->selectedIndex(), 1);
    EXPECT_EQ(controller->selectedPage(), "b");
    EXPECT_TRUE(shown->IsShown());
    EXPECT_EQ(shown->position(), (Vector2{10, 10}));
    EXPECT_EQ(panel->GetChild("label")->text(), "plain");
}

TEST_F(ControllerTest, EveryGearFollowsThePage) {
    controller->SetSelectedPage("c");
    EXPECT_TRUE(shown->IsShown());
    EXPECT_EQ(shown->position(), (Vector2{100, 100}));
    // The size gear has a value for page "a" only, so on "c" the built size stays.
    EXPECT_EQ(shown->size(), (Vector2{50, 50}));
    EXPECT_FLOAT_EQ(shown->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(shown->rotation(), 45);
    EXPECT_TRUE(shown->grayed());
    EXPECT_FALSE(shown->touchable());
    EXPECT_EQ(shown->color(), (Color{1, 0, 0, 1}));
    auto& pic = panel->GetChild("pic")->As<Loader>();
    EXPECT_EQ(pic.url(), "ui://gear0001i1");
    // The address resolved to the Dot image, so the loader has built something to show.
    EXPECT_NE(pic.content(), nullptr);

    // Pages without a value give back what the child was built with.
    controller->SetSelectedIndex(0);
    // Page "a" is not among the display gear's pages "b" and "c".
    EXPECT_FALSE(shown->IsShown());
    EXPECT_TRUE(shown->visible());  // a display gear hides without touching the object's own flag
    EXPECT_EQ(shown->position(), (Vector2{10, 10}));
    EXPECT_EQ(shown->size(), (Vector2{5, 5}));
    EXPECT_FLOAT_EQ(shown->alpha(), 1);
    EXPECT_FALSE(shown->grayed());
    EXPECT_TRUE(shown->touchable());
    EXPECT_EQ(panel->GetChild("label")->text(), "A");
    EXPECT_EQ(pic.url(), "");

    // Back on "b", the label goes from "A" to "plain" and the size from 5 to 50: the value
    // restored is the built one, not that of the page just left.
    controller->SetSelectedIndex(1);
    EXPECT_EQ(panel->GetChild("label")->text(), "plain");
    EXPECT_EQ(shown->size(), (Vector2{50, 50}));
}

TEST_F(ControllerTest, OnChangedRunsOncePerRealChange) {
    int changes = 0;
    // Not a page index, so a callback that never ran cannot pass for one that reported a page.
    int previous = -2;
    controller->onChanged.Set([&](engine::toolkit::EventContext& context) {
        ++changes;
        // The event carries the controller as a Controller*, and any_cast throws for any other
        // type. The sender is the component, not the controller.
        previous = std::any_cast<Controller*>(context.data)->previousIndex();
        EXPECT_EQ(context.sender, panel);
    });
    controller->SetSelectedIndex(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(previous, 1);
    // Index 2 and page "c" are the same page, already selected, so neither call raises an event.
    controller->SetSelectedIndex(2);
    controller->SetSelectedPage("c");
    EXPECT_EQ(changes, 1);
    controller->SetSelectedPage("a");
    EXPECT_EQ(changes, 2);
}

TEST_F(ControllerTest, UnknownPagesChangeNothing) {
    int changes = 0;
    controller->onChanged.Set([&] { ++changes; });
    // Valid indices are 0 to 2, so 3 is just past the end. Each of the three refused calls leaves
    // the selection on 1 and logs one warning.
    controller->SetSelectedIndex(3);
    controller->SetSelectedIndex(-1);
    controller->SetSelectedPage("z");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(controller->selectedIndex(), 1);
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 3);
}

TEST_F(ControllerTest, AControllerMadeInCodeDrivesNothingButCounts) {
    Controller& made = panel->AddController("extra", {"x", "y"});
    // The panel's own controller "c" holds index 0, so the added one gets 1, and both lookups
    // return the same object that AddController handed back.
    EXPECT_EQ(&panel->GetControllerAt(1), &made);
    EXPECT_EQ(panel->GetController("extra"), &made);
    EXPECT_EQ(made.PageIndex("y"), 1);
    made.SetSelectedPage("y");
    EXPECT_EQ(made.selectedIndex(), 1);
}

}  // namespace
