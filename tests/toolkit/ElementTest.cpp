/*
 * Exercises the toolkit's object tree, tweens, event listeners and paths. The fixture tests put
 * objects under root, act on them and move time on with app.StepFrames, one frame being 1/30 s;
 * the listener and path tests need no app and call their objects directly. AddChild hands
 * ownership to the tree, so tests keep plain references, which dangle once a frame has ended after
 * Dispose. Destroyed Counted objects are tallied in one global that the fixture resets.
 */
#include "engine/toolkit/Element.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/toolkit/Component.h"
#include "engine/toolkit/Graph.h"
#include "engine/toolkit/ObjectTweens.h"
#include "engine/toolkit/Path.h"
#include "engine/tween/Tweens.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::LogLevel;
using engine::core::Ref;
using engine::core::Vector2;
using engine::toolkit::Component;
using engine::toolkit::Element;
using engine::toolkit::EventContext;
using engine::toolkit::EventListener;
using engine::toolkit::Graph;
using engine::toolkit::ObjectTweens;
using engine::toolkit::Path;

// Lives outside the objects it counts, so it can still be read after they are gone.
int freed = 0;

// Both control points are zero, so the length of a path made of these is the plain sum of its
// edges.
Path::Point Straight(Vector2 position) { return {position, {}, {}, Path::CurveType::Straight, false}; }

class Counted final : public Component {
public:
    ~Counted() override { ++freed; }
};

class ElementTest : public toolkit_test::ToolkitTest {
protected:
    // Runs before the test body, so objects destroyed during an earlier test or its teardown do
    // not count here.
    ElementTest() { freed = 0; }
};

// Separates the two stages of disposal: handles turn empty and the child leaves its parent at
// once, while the memory stays until the frame ends. Disposing the parent takes the child along,
// hence two destructions from one call.
TEST_F(ElementTest, DisposeDetachesAtOnceAndFreesAtTheEndOfTheFrame) {
    auto& screen = root->AddChild(std::make_unique<Counted>());
    auto& inner = screen.AddChild(std::make_unique<Counted>());
    const Ref<Element> screenHandle(&screen), innerHandle(&inner);
    int clicks = 0;
    inner.onClick.Set([&] { ++clicks; });
    screen.Dispose();
    EXPECT_FALSE(screenHandle);
    EXPECT_FALSE(innerHandle);
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_TRUE(inner.isDisposed());  // still readable in the frame it was disposed in
    EXPECT_TRUE(inner.onClick.IsEmpty());
    EXPECT_EQ(freed, 0);
    // From here on screen and inner refer to freed memory, so the checks below use the counters
    // alone.
    app.StepFrames(1);
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(clicks, 0);
}

// An object without a parent belongs to the unique_ptr. Dispose marks it but must not free it at
// the end of the frame, or the reset below would delete it a second time.
TEST_F(ElementTest, AFreeObjectIsOwnedByItsMaker) {
    auto loose = std::make_unique<Counted>();
    loose->Dispose();
    EXPECT_TRUE(loose->isDisposed());
    app.StepFrames(1);
    EXPECT_EQ(freed, 0);
    loose.reset();
    EXPECT_EQ(freed, 1);
}

TEST_F(ElementTest, TweensOfADisposedObjectDieWithoutCallingBack) {
    auto& box = root->AddChild(std::make_unique<Graph>());
    int completions = 0, updates = 0;
    ObjectTweens::FadeTo(box, 0, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    app.StepFrames(2);
    EXPECT_EQ(updates, 2);
    box.Dispose();
    // Thirty frames are a full second, well past the 0.5 s of the fade, so a tween that had
    // survived would have updated and completed by now.
    app.StepFrames(30);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine::tween::Tweens::ActiveCount(), 0);
}

TEST_F(ElementTest, ChildrenAreFoundByIndexAndName) {
    auto& screen = root->AddChild(std::make_unique<Component>());
    screen.SetName("screen");
    for (const char* name : {"a", "b", "c", "d"}) {
        auto child = std::make_unique<Graph>();
        child->SetName(name);
        screen.AddChild(std::move(child));
    }
    // Inserted just below the last two children.
    auto flower = std::make_unique<Graph>();
    flower->SetName("flower");
    // With four children the index is 4 - 2 = 2, which gives a, b, flower, c, d.
    Element& added = screen.AddChildAt(std::move(flower), screen.numChildren() - 2);
    EXPECT_EQ(screen.GetChildIndex(added), 2);
    EXPECT_EQ(screen.GetChildAt(3).name(), "c");
    EXPECT_EQ(screen.GetChild("d"), &screen.GetChildAt(4));
    EXPECT_EQ(screen.GetChild("zzz"), nullptr);
    screen.SetChildIndex(added, 0);
    EXPECT_EQ(screen.GetChildAt(0).name(), "flower");
    // Ownership comes back to the caller, so the reference added stays valid as long as removed
    // holds the object.
    std::unique_ptr<Element> removed = screen.RemoveChild(added);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->container(), nullptr);
    EXPECT_EQ(screen.numChildren(), 4);
    // An object that is no longer a child yields null and leaves the list alone.
    EXPECT_EQ(screen.RemoveChild(*removed), nullptr);
    // Four children remain, so index 9 lies past the end. The pointer has been moved from and is
    // not used again.
    EXPECT_THROW(screen.AddChildAt(std::move(removed), 9), engine::toolkit::IndexError);
    screen.RemoveChildren();
    EXPECT_EQ(screen.numChildren(), 0);
}

TEST_F(ElementTest, ChecksCastsByKind) {
    auto graph = std::make_unique<Graph>();
    graph->SetName("dot");
    EXPECT_NO_THROW(graph->As<Element>());
    // Caught by hand because EXPECT_THROW would check the type but not the message, which has to
    // name the object, its real class and the wanted one.
    try {
        graph->As<Component>();
        FAIL() << "no cast error";
    } catch (const engine::toolkit::CastError& error) {
        EXPECT_NE(
            std::string(error.what()).find("\"dot\" is a engine::toolkit::Graph, not a engine::toolkit::Component"),
            std::string::npos)
            << error.what();
    }
}

TEST(EventListener, SetReplacesAllAndAnEqualKeyReplacesItsHandler) {
    EventListener listener;
    std::vector<std::string> heard;
    EventContext context;
    listener.Add("a", [&] { heard.push_back("a1"); });
    listener.Add("b", [&] { heard.push_back("b"); });
    // The second "a" takes over the place of the first, so it still runs before "b" and the count
    // does not grow.
    listener.Add("a", [&] { heard.push_back("a2"); });
    listener.Call(context);
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "b"}));
    listener.Remove("a");
    EXPECT_EQ(listener.Count(), 1);
    // Set drops "b" too, although that was added under a key of its own.
    listener.Set([&] { heard.push_back("only"); });
    heard.clear();
    listener.Call(context);
    EXPECT_EQ(heard, std::vector<std::string>{"only"});
    listener.Clear();
    EXPECT_TRUE(listener.IsEmpty());
}

TEST(EventListener, AThrowingHandlerIsLoggedAndTheNextOneRuns) {
    // Has to exist before Call, since it is asked afterwards for what was logged in between.
    engine::core::LogCapture logs;
    EventListener listener;
    bool second = false;
    listener.Add("first", [] { throw std::runtime_error("broken handler"); });
    listener.Add("second", [&] { second = true; });
    EventContext context;
    listener.Call(context);
    EXPECT_TRUE(second);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "broken handler"));
}

// The handler removes itself while it is running and adds another. The new one must wait for the
// next Call: 1 after the first, then 1 + 10 = 11.
TEST(EventListener, AHandlerMayChangeTheListWhileItRuns) {
    EventListener listener;
    int calls = 0;
    listener.Add("self", [&] {
        ++calls;
        listener.Clear();
        listener.Add("later", [&] { calls += 10; });
    });
    EventContext context;
    listener.Call(context);
    EXPECT_EQ(calls, 1);
    listener.Call(context);
    EXPECT_EQ(calls, 11);
}

// Nine frames are 0.3 s, half of 0.6 s. The default ease has covered 1 - 0.5 * 0.5 = 0.75 of the
// way by then, so x is 75, the scale 1 + 0.75 and the value 10 + 7.5. The rotation overrides the
// ease with a linear one and stands at half, 180.
TEST_F(ElementTest, TweensDriveTheObjectWithTheDefaultEase) {
    auto& box = root->AddChild(std::make_unique<Graph>());
    ObjectTweens::MoveTo(box, {100, 0}, 0.6f);
    ObjectTweens::ScaleTo(box, {2, 2}, 0.6f);
    ObjectTweens::ResizeTo(box, {50, 50}, 0.6f);
    ObjectTweens::RotateTo(box, 360, 0.6f).SetEase(engine::tween::Ease::Linear);
    float value = 0;
    ObjectTweens::ValueTo(box, 10, 20, 0.6f, [&](float v) { value = v; });
    app.StepFrames(9);
    EXPECT_NEAR(box.x(), 75, 1e-3);
    EXPECT_NEAR(box.scale().x, 1.75f, 1e-4);
    EXPECT_NEAR(box.width(), 37.5f, 1e-3);
    EXPECT_NEAR(box.rotation(), 180, 1e-3);
    EXPECT_NEAR(value, 17.5f, 1e-4);
    // Kill returns how many tweens it ended. ValueTo counts as well, because box is its target
    // even though it changes no property of it.
    EXPECT_EQ(engine::tween::Tweens::Kill(box), 5);
}

TEST_F(ElementTest, ATweenCanRepeatWithoutEnd) {
    auto& box = root->AddChild(std::make_unique<Graph>());
    int completions = 0;
    ObjectTweens::RotateTo(box, 360, 0.2f).SetEase(engine::tween::Ease::Linear).SetLoops(-1).OnComplete([&] {
        ++completions;
    });
    // One round lasts six frames, so nine frames end halfway through the second. The passed end of
    // the first round must not report a completion.
    app.StepFrames(9);
    EXPECT_NEAR(box.rotation(), 180, 1e-3);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(engine::tween::Tweens::IsTweening(box));
}

TEST_F(ElementTest, AMoveAlongAPathEndsOnItsLastPoint) {
    auto& box = root->AddChild(std::make_unique<Graph>());
    // Two points: a cubic curve from the first, bent by its controls, and the end.
    Path curve({{{0, 0}, {50, 0}, {120, -50}, Path::CurveType::CubicBezier, true}, Straight({100, 0})});
    ObjectTweens::MoveTo(box, curve, 0.5f).SetDelay(0.1f);
    // Three frames use up the 0.1 s delay, so the box has not left the start yet.
    app.StepFrames(3);
    EXPECT_EQ(box.position(), (Vector2{0, 0}));
    app.StepFrames(6);
    EXPECT_LT(box.y(), 0);  // bent upwards on the way
    // Makes 18 frames or 0.6 s in all, which is the delay plus the 0.5 s of the move.
    app.StepFrames(9);
    EXPECT_EQ(box.position(), (Vector2{100, 0}));
}

TEST(Path, PointsAreFoundByTheShareOfTheLength) {
    // Two edges of 30 and 10 make 40. A share of 0.5 is 20 along the first edge; 0.875 is 35, so 5
    // down the second. Shares outside 0 to 1 stop at the ends, and an empty path answers with the
    // origin.
    Path straight({Straight({0, 0}), Straight({30, 0}), Straight({30, 10})});
    EXPECT_FLOAT_EQ(straight.length(), 40);
    EXPECT_EQ(straight.PointAt(0.5f), (Vector2{20, 0}));
    EXPECT_EQ(straight.PointAt(0.875f), (Vector2{30, 5}));
    EXPECT_EQ(straight.PointAt(2), (Vector2{30, 10}));
    EXPECT_EQ(straight.PointAt(-1), (Vector2{0, 0}));
    EXPECT_EQ(Path().PointAt(0.5f), (Vector2{0, 0}));

    Path curve({{{0, 0}, {0, -100}, {100, -100}, Path::CurveType::CubicBezier, false}, Straight({100, 0})});
    EXPECT_GT(curve.length(), 190);  // the curve rises 75 and comes back: far longer than its 100 of chord
    // The curve is symmetric, so half its length is also its midpoint at t = 0.5, where y is 0.75
    // * -100 = -75.
    const Vector2 middle = curve.PointAt(0.5f);
    EXPECT_NEAR(middle.x, 50, 0.5f);
    EXPECT_NEAR(middle.y, -75, 0.5f);
}

}  // namespace
