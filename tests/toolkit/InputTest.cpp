/*
 * Checks which object a pointer hits and which events follow. Tests build screens under root,
 * record events in the fixture's heard list and then either ask HitTestAt directly or inject
 * pointer actions and step the app to have them handled. The tree owns the objects; Screen and the
 * tests hold plain pointers into it. Where a press, move and release are injected by hand, a frame
 * is stepped after each, so they are handled one at a time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/toolkit/Component.h"
#include "engine/toolkit/Graph.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/Root.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::Vector2;
using engine::toolkit::Component;
using engine::toolkit::Element;
using engine::toolkit::EventContext;
using engine::toolkit::Graph;

// A screen root: a full-screen component holding one 100 x 100 box at (100, 100).
struct Screen {
    Component* root = nullptr;
    Graph* box = nullptr;
};

// Provides screens whose boxes share one default place, so the sorting order and opacity decide
// what a point hits.
class InputTest : public toolkit_test::ToolkitTest {
protected:
    Screen AddScreen(const std::string& name, int order, bool opaque) {
        auto screen = std::make_unique<Component>();
        screen->SetName(name);
        screen->SetSize(1080, 1920);
        screen->SetOpaque(opaque);
        screen->SetSortingOrder(order);
        auto box = std::make_unique<Graph>();
        box->SetName(name + ".box");
        box->SetPosition(100, 100);
        box->SetSize(100, 100);
        // The reference is taken while the box is attached and stays good when the screen moves
        // into root, since only ownership passes on, not the object.
        Graph& boxRef = screen->AddChild(std::move(box));
        return {&static_cast<Component&>(root->AddChild(std::move(screen))), &boxRef};
    }

    // Every event that reaches an object, as "kind:object".
    void Record(Element& element) {
        // The sender is the object the event has reached, so one touch leaves a line for each
        // recorded object it bubbles through. The key "record" lets a test add further handlers
        // beside this one.
        element.onTouchBegin.Add("record", [this](EventContext& c) { heard.push_back("begin:" + c.sender->name()); });
        element.onTouchEnd.Add("record", [this](EventContext& c) { heard.push_back("end:" + c.sender->name()); });
        element.onClick.Add("record", [this](EventContext& c) { heard.push_back("click:" + c.sender->name()); });
    }

    std::vector<std::string> heard;
};

struct HitCase {
    const char* what;
    bool topOpaque;
    bool topTouchable;
    Vector2 point;
    const char* expected;  // the name hit, "" for nothing
};

// The fixture's objects are built anew for each case, so cases cannot affect one another.
class HitTests : public InputTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTests, FindTheTopMostObject) {
    const HitCase& hit = GetParam();
    AddScreen("main", 3, true);
    Screen top = AddScreen("toast", 501, hit.topOpaque);
    // Moves the toast's box away from main's box, which stays at 100 to 200. Without this the two
    // would overlap and (150, 150) could not tell the screens apart.
    top.box->SetPosition(300, 300);
    top.root->SetTouchable(hit.topTouchable);
    Element* found = root->HitTestAt(hit.point);
    EXPECT_EQ(found ? found->name() : "", hit.expected) << hit.what;
}

// An example: (350, 350) lies in the toast's box, 300 to 400. With the toast touchable that box is
// hit; with the toast untouchable its children are skipped too, and the opaque main screen behind
// takes the point. (1200, 1200) is beyond the width of 1080.
INSTANTIATE_TEST_SUITE_P(
    Input, HitTests,
    ::testing::Values(HitCase{"an opaque top screen takes its whole box", true, true, {150, 150}, "toast"},
                      HitCase{"a non-opaque top screen only its children", false, true, {150, 150}, "main.box"},
                      HitCase{"its child on top of all", false, true, {350, 350}, "toast.box"},
                      HitCase{"the main screen's own box where nothing lies", false, true, {700, 700}, "main"},
                      HitCase{"an untouchable top screen lets everything through", true, false, {350, 350}, "main"},
                      HitCase{"outside every screen", false, true, {1200, 1200}, ""}));

TEST_F(InputTest, HiddenObjectsAndHiddenAncestorsAreNotHit) {
    // Not opaque, so a miss on the box gives null instead of the screen.
    Screen screen = AddScreen("main", 0, false);
    EXPECT_EQ(root->HitTestAt({150, 150}), screen.box);
    screen.box->SetVisible(false);
    EXPECT_EQ(root->HitTestAt({150, 150}), nullptr);
    // Shown again so that the last check depends on the hidden parent alone.
    screen.box->SetVisible(true);
    screen.root->SetVisible(false);
    EXPECT_EQ(root->HitTestAt({150, 150}), nullptr);
}

TEST_F(InputTest, ListItemsAreHitOnlyInsideTheView) {
    auto& list = root->AddChild(std::make_unique<engine::toolkit::List>());
    list.SetSize(150, 100);
    // Otherwise the list itself could be hit where an item is not.
    list.SetOpaque(false);
    list.SetLayout(engine::toolkit::ListLayout::Row);
    for (int i = 0; i < 2; ++i) {
        auto item = std::make_unique<Graph>();
        item->SetName("item" + std::to_string(i));
        item->SetSize(100, 100);
        list.AddChild(std::move(item));
    }
    EXPECT_EQ(root->HitTestAt({120, 50})->name(), "item1");
    EXPECT_EQ(root->HitTestAt({180, 50}), nullptr);  // item1 reaches 200 but the view ends at 150
}

// An event climbs from the box through the screen to the root before the next kind starts. The
// click comes last, after the end of the touch.
TEST_F(InputTest, EventsBubbleToTheRootUntilStopped) {
    Screen screen = AddScreen("main", 0, true);
    Record(*screen.box);
    Record(*screen.root);
    Record(*root);
    app.Tap({150, 150});
    EXPECT_EQ(heard, (std::vector<std::string>{"begin:main.box", "begin:main", "begin:Root", "end:main.box", "end:main",
                                               "end:Root", "click:main.box", "click:main", "click:Root"}));

    heard.clear();
    // Added after "record" on the same object, so the recorder has already noted the click when
    // the event is stopped, and the root gets none.
    screen.root->onClick.Add("stop", [](EventContext& c) { c.StopPropagation(); });
    app.Tap({150, 150});
    EXPECT_EQ(heard.back(), "click:main");
}

// The handler sits on the screen while the tap lands on the box, which separates the two: sender
// is where the event is handled, initiator where it began. The position is in root coordinates;
// relative to the box it would be (50, 60).
TEST_F(InputTest, TheContextNamesSenderAndInitiator) {
    Screen screen = AddScreen("main", 0, true);
    Element* sender = nullptr;
    Element* initiator = nullptr;
    Vector2 position;
    screen.root->onClick.Set([&](EventContext& c) {
        sender = c.sender;
        initiator = c.initiator;
        position = c.position;
    });
    app.Tap({150, 160});
    EXPECT_EQ(sender, screen.root);
    EXPECT_EQ(initiator, screen.box);
    EXPECT_EQ(position, (Vector2{150, 160}));
}

TEST_F(InputTest, AClickIsAReleaseOverThePressedObject) {
    Screen screen = AddScreen("main", 0, false);
    Record(*screen.box);
    app.Input().InjectPointerDown({150, 150});
    app.StepFrames(1);
    app.Input().InjectPointerMove({400, 400});
    app.StepFrames(1);
    app.Input().InjectPointerUp({400, 400});
    app.StepFrames(1);
    // The release belongs to the press, but it came off the object: no click.
    EXPECT_EQ(heard, (std::vector<std::string>{"begin:main.box", "end:main.box"}));
}

// A held press keeps its object even at (900, 900), where nothing lies. The pointer counts as over
// an object until the press is over.
TEST_F(InputTest, APressStaysWithTheToolkitToItsEnd) {
    Screen screen = AddScreen("main", 0, false);
    app.Input().InjectPointerDown({150, 150});
    app.StepFrames(1);
    EXPECT_TRUE(root->OwnsPointer(0));
    EXPECT_EQ(root->PressedObject(0), screen.box);
    app.Input().InjectPointerMove({900, 900});
    app.StepFrames(1);
    EXPECT_TRUE(root->OwnsPointer(0));
    EXPECT_TRUE(root->IsPointerOverObject());
    app.Input().InjectPointerUp({900, 900});
    app.StepFrames(2);
    EXPECT_FALSE(root->OwnsPointer(0));
    EXPECT_FALSE(root->IsPointerOverObject());
}

TEST_F(InputTest, APressBegunElsewhereIsNeverTakenOver) {
    Screen screen = AddScreen("main", 0, false);
    Record(*screen.box);
    // Asks in advance whether a press at this point would be taken, without injecting one.
    EXPECT_FALSE(root->TakesPress({900, 900}));
    app.Input().InjectPointerDown({900, 900});
    app.StepFrames(1);
    EXPECT_FALSE(root->OwnsPointer(0));
    // Moves the held pointer onto the box and releases it there. The box hears neither a begin nor
    // an end, because the press started on empty ground.
    app.Input().InjectPointerMove({150, 150});
    app.StepFrames(1);
    app.Input().InjectPointerUp({150, 150});
    app.StepFrames(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(root->OwnsPointer(0));
}

TEST_F(InputTest, AFrameTakenElsewhereReachesNoObject) {
    Screen screen = AddScreen("main", 0, true);
    Record(*screen.box);
    bool overlay = true;
    // The callback is asked again later, so changing overlay is enough to let the second tap
    // through.
    root->SetFrameTakenElsewhere([&] { return overlay; });
    app.Tap({150, 150});
    EXPECT_TRUE(heard.empty());
    overlay = false;
    app.Tap({150, 150});
    EXPECT_EQ(heard.back(), "click:main.box");
}

// The root spans the whole view, so counting it would make the pointer appear to be over an object
// everywhere.
TEST_F(InputTest, TheRootAloneIsNotAnObjectUnderThePointer) {
    AddScreen("toast", 501, false);
    app.Input().InjectPointerMove({900, 900});
    app.StepFrames(1);
    EXPECT_FALSE(root->IsPointerOverObject());
    app.Input().InjectPointerMove({150, 150});
    app.StepFrames(1);
    EXPECT_TRUE(root->IsPointerOverObject());
}

// The click is still bubbling when its screen is disposed. That works because disposed objects
// stay in memory until the frame ends, and the event goes on to the root.
TEST_F(InputTest, AHandlerMayDisposeItsOwnScreen) {
    Screen screen = AddScreen("main", 0, true);
    // Needed for the check after the tap, when screen.root no longer points to a living object.
    const engine::core::Ref<Element> handle(screen.root);
    screen.box->onClick.Set([&] { screen.root->Dispose(); });
    Record(*root);
    app.Tap({150, 150});
    EXPECT_FALSE(handle);
    EXPECT_EQ(root->numChildren(), 0);
    // The disposed screen heard nothing more; the root, still there, did.
    EXPECT_EQ(heard.back(), "click:Root");
}

}  // namespace
