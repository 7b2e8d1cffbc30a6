/*
 * Checks the root's geometry: how screen pixels become root units, how children follow a resize,
 * and how points convert between an element and the root. The scale is worked out from the screen
 * size and the design size, and the root's own size follows from it. Relations, hit tests and
 * conversions then build on that size, so the cases set up the screen or the full-screen root
 * before they place children.
 */
#include "engine/toolkit/Root.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/toolkit/Component.h"
#include "engine/toolkit/Graph.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::Vector2;
using engine::toolkit::Component;
using engine::toolkit::Element;
using engine::toolkit::Graph;
using engine::toolkit::RelationType;
using engine::toolkit::Root;

class RootTest : public toolkit_test::ToolkitTest {};

// One row of the scale table. The expected root size is the pixel size divided by the scale, so
// the three values have to agree.
struct Screen {
    Vector2 pixels;
    float scale;
    Vector2 rootSize;
};

class ContentScale : public RootTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(ContentScale, MatchesWidthOrHeight) {
    const Screen& screen = GetParam();
    root->SetScreenSize(screen.pixels);
    root->SetContentScaleFactor({1080, 1920}, Root::MatchMode::WidthOrHeight);
    root->MakeFullScreen();
    EXPECT_NEAR(root->contentScaleFactor(), screen.scale, 1e-6);
    EXPECT_NEAR(root->width(), screen.rootSize.x, 1e-3);
    EXPECT_NEAR(root->height(), screen.rootSize.y, 1e-3);
}

// The smaller of the two ratios wins. For 1536 x 2048 the width gives 1536 / 1080 = 1.422 and the
// height 2048 / 1920 = 1.0667, so the scale is 1.0667 and the root becomes 1440 x 1920. For 1080 x
// 2400 the width's 1 beats 1.25, and the root grows to 2400 high.
INSTANTIATE_TEST_SUITE_P(Root, ContentScale,
                         ::testing::Values(Screen{{1080, 1920}, 1, {1080, 1920}}, Screen{{1080, 2400}, 1, {1080, 2400}},
                                           Screen{{1536, 2048}, 1.0666667f, {1440, 1920}},
                                           Screen{{540, 960}, 0.5f, {1080, 1920}}));

TEST_F(RootTest, AResizeAppliesTheScaleAgain) {
    root->SetContentScaleFactor({1080, 1920});
    root->MakeFullScreen();
    root->SetScreenSize({1536, 2048});
    EXPECT_NEAR(root->contentScaleFactor(), 1.0666667f, 1e-6);
    EXPECT_NEAR(root->height(), 1920, 1e-3);
    // A point of the screen is the scale's share of it in root units.
    auto& box = root->AddChild(std::make_unique<Graph>());
    box.SetPosition(100, 100);
    box.SetSize(10, 10);
    // The box spans 100 to 110 units, about 106.67 to 117.33 pixels. Here the point is near 113.8
    // pixels, well inside; 106.7 is just past the left edge, and 99 pixels is only about 92.8
    // units, so it misses.
    EXPECT_EQ(root->HitTestAt({106.7f * 1.0666667f, 106.7f * 1.0666667f}), &box);
    EXPECT_EQ(root->HitTestAt({106.7f, 106.7f}), &box);
    EXPECT_EQ(root->HitTestAt({99, 99}), nullptr);
}

TEST_F(RootTest, ChildrenFollowTheRootThroughTheirRelations) {
    root->MakeFullScreen();
    auto& bottom = root->AddChild(std::make_unique<Graph>());
    bottom.SetPosition(0, 1800);
    bottom.SetSize(1080, 120);
    // Added after the position and size are set, with the bottom edge at 1800 + 120 = 1920. That
    // distance to the root's bottom is what is kept, so a height of 2400 puts y at 2400 - 120 =
    // 2280.
    bottom.AddRelation(RelationType::BottomBottom);
    bottom.AddRelation(RelationType::Width);
    root->SetScreenSize({1080, 2400});
    EXPECT_EQ(bottom.position(), (Vector2{0, 2280}));
    EXPECT_EQ(bottom.size(), (Vector2{1080, 120}));
    root->SetScreenSize({1536, 2048});
    // Now 1440 x 1920 root units: the width follows, the bottom edge comes back.
    EXPECT_NEAR(bottom.y(), 1800, 1e-3);
    EXPECT_NEAR(bottom.width(), 1440, 1e-3);
}

TEST_F(RootTest, ChildrenAreOrderedBySortingOrderStably) {
    auto make = [](const char* name, int order) {
        auto element = std::make_unique<Component>();
        element->SetName(name);
        element->SetSortingOrder(order);
        return element;
    };
    root->AddChild(make("main", 3));
    root->AddChild(make("toast", 501));
    root->AddChild(make("loading", 1));
    // Shares order 3 with "main" and was added later, so it must stay behind it.
    root->AddChild(make("second main", 3));
    ASSERT_EQ(root->numChildren(), 4);
    EXPECT_EQ(root->GetChildAt(0).name(), "loading");
    EXPECT_EQ(root->GetChildAt(1).name(), "main");
    EXPECT_EQ(root->GetChildAt(2).name(), "second main");
    EXPECT_EQ(root->GetChildAt(3).name(), "toast");
    // Changing the order of a child already added moves it at once: 999 passes the toast's 501,
    // and the first child becomes the last.
    root->GetChildAt(0).SetSortingOrder(999);
    EXPECT_EQ(root->GetChildAt(3).name(), "loading");
}

TEST_F(RootTest, PointsConvertThroughScaleAndPosition) {
    auto& holder = root->AddChild(std::make_unique<Component>());
    holder.SetPosition(100, 200);
    holder.SetScale(2, 2);
    auto& target = holder.AddChild(std::make_unique<Graph>());
    target.SetPosition(30, 40);
    // The holder's scale applies to the child's position before the holder's own is added: 100 + 2
    // * 30 = 160 and 200 + 2 * 40 = 280.
    EXPECT_EQ(target.LocalToRoot({0, 0}), (Vector2{160, 280}));
    EXPECT_EQ(target.TransformPoint({0, 0}, *root), (Vector2{160, 280}));
    EXPECT_EQ(root->TransformPoint({160, 280}, target), (Vector2{0, 0}));
    EXPECT_EQ(holder.RootToLocal({160, 280}), (Vector2{30, 40}));
}

TEST_F(RootTest, APivotAsAnchorPlacesThePivotAtThePosition) {
    auto& item = root->AddChild(std::make_unique<Graph>());
    item.SetSize(100, 50);
    item.SetPosition(200, 200);
    item.SetPivot({0.5f, 0.5f}, true);
    EXPECT_EQ(item.LocalToRoot({50, 25}), (Vector2{200, 200}));
    item.SetScale(2, 2);
    // The centre stays at 200, 200 and the doubled item is 200 x 100, so its corner lies 100 to
    // the left and 50 above.
    EXPECT_EQ(item.LocalToRoot({0, 0}), (Vector2{100, 150}));
    // Without the anchor the position stays the top-left corner and scaling turns about the pivot.
    item.SetPivot({0.5f, 0.5f}, false);
    EXPECT_EQ(item.LocalToRoot({50, 25}), (Vector2{250, 225}));
    // The unscaled box starts at 200, 200, so its centre is 250, 225. Doubling about that centre
    // moves the corner to 250 - 100 = 150 and 225 - 50 = 175.
    EXPECT_EQ(item.LocalToRoot({0, 0}), (Vector2{150, 175}));
}

TEST_F(RootTest, ARotationTurnsClockwise) {
    auto& item = root->AddChild(std::make_unique<Graph>());
    item.SetRotation(90);
    // The y axis points down, so a clockwise quarter turn takes a point on the right to one below.
    const Vector2 turned = item.LocalToRoot({10, 0});
    EXPECT_NEAR(turned.x, 0, 1e-4);
    EXPECT_NEAR(turned.y, 10, 1e-4);
}

TEST_F(RootTest, ObjectsOutsideTheRootAreNotOnStage) {
    auto loose = std::make_unique<Component>();
    EXPECT_FALSE(loose->onStage());
    auto& added = root->AddChild(std::move(loose));
    EXPECT_TRUE(added.onStage());
    EXPECT_EQ(added.root(), root.get());
    EXPECT_EQ(Root::Current(), root.get());
}

}  // namespace
