/*
 * Draws small object trees into a recording renderer and checks the rectangles, colours, clips,
 * sprites and texts that arrive there. The fixture puts a box inside a moved and scaled holder;
 * tests change one of them or add an object, draw the root and read the record. Several redraw and
 * read entry 0 again, which relies on the record starting afresh with each Draw.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "engine/toolkit/BlurFilter.h"
#include "engine/toolkit/ColorFilter.h"
#include "engine/toolkit/Component.h"
#include "engine/toolkit/Graph.h"
#include "engine/toolkit/Group.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/TextField.h"
#include "tests/toolkit/SpyRenderer.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::Color;
using engine::core::Rect;
using engine::core::Vector2;
using engine::toolkit::ColorFilter;
using engine::toolkit::Component;
using engine::toolkit::FillMethod;
using engine::toolkit::FillOrigin;
using engine::toolkit::Graph;
using engine::toolkit::Image;

class DrawTest : public toolkit_test::ToolkitTest {
protected:
    // The tree owns both objects once added; the members only point to them. The box's three
    // colour channels differ, so the tint tests can tell them apart.
    DrawTest() {
        holder = &root->AddChild(std::make_unique<Component>());
        holder->SetPosition(100, 100);
        holder->SetScale(2, 2);
        box = &holder->AddChild(std::make_unique<Graph>());
        box->SetPosition(10, 20);
        box->SetSize(30, 40);
        box->DrawRect(0, Color::Black(), {1, 0.5f, 0, 1});
    }

    Component* holder = nullptr;
    Graph* box = nullptr;
    toolkit_test::SpyRenderer spy;
};

TEST_F(DrawTest, ObjectsDrawWhereTheirContainersPlaceThem) {
    spy.Draw(*root);
    ASSERT_EQ(spy.fills.size(), 1u);
    // Position and size both go through the holder's scale of 2: 100 + 10 * 2 = 120, 100 + 20 * 2
    // = 140, and 30 by 40 becomes 60 by 80. The smaller screen set next halves all four.
    EXPECT_EQ(spy.fills[0].corners.Bounds(), (Rect{120, 140, 60, 80}));
    root->SetScreenSize({540, 960});
    spy.Draw(*root);
    EXPECT_EQ(spy.fills[0].corners.Bounds(), (Rect{60, 70, 30, 40}));
}

TEST_F(DrawTest, AlphaMultipliesDownTheTree) {
    holder->SetAlpha(0.5f);
    box->SetAlpha(0.5f);
    spy.Draw(*root);
    ASSERT_EQ(spy.fills.size(), 1u);
    // 0.5 * 0.5 = 0.25, while red stays 1: alpha is not multiplied into the colour.
    EXPECT_FLOAT_EQ(spy.fills[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(spy.fills[0].color.r, 1);
}

TEST_F(DrawTest, HiddenObjectsAndHiddenGroupsDrawNothing) {
    box->SetVisible(false);
    spy.Draw(*root);
    EXPECT_TRUE(spy.fills.empty());
    box->SetVisible(true);
    auto& group = holder->AddChild(std::make_unique<engine::toolkit::Group>());
    // The group is the box's sibling, not its parent, so SetGroup is what ties them. The box's own
    // flag is true again by now, and only the group can hide it.
    box->SetGroup(&group);
    group.SetVisible(false);
    spy.Draw(*root);
    EXPECT_TRUE(spy.fills.empty());
    group.SetVisible(true);
    spy.Draw(*root);
    EXPECT_EQ(spy.fills.size(), 1u);
}

TEST_F(DrawTest, GreyAndColourFiltersTintWhatIsDrawn) {
    holder->SetGrayed(true);
    spy.Draw(*root);
    const Color grey = spy.fills[0].color;
    EXPECT_FLOAT_EQ(grey.r, grey.g);
    EXPECT_FLOAT_EQ(grey.g, grey.b);
    EXPECT_LT(grey.r, 1);
    // Grey must be off again, or it would mix into the filter's result.
    holder->SetGrayed(false);

    auto filter = std::make_shared<ColorFilter>();
    filter->AdjustBrightness(-0.5f);
    holder->SetFilter(filter);
    spy.Draw(*root);
    // Brightness adds to each channel: red goes from 1 to 0.5 and green from 0.5 to 0.
    EXPECT_NEAR(spy.fills[0].color.r, 0.5f, 1e-5);
    EXPECT_NEAR(spy.fills[0].color.g, 0, 1e-5);
    // The screen keeps the filter and goes on adjusting it.
    filter->Reset();
    spy.Draw(*root);
    EXPECT_NEAR(spy.fills[0].color.g, 0.5f, 1e-5);

    // A blur is kept but draws as it is.
    holder->SetFilter(std::make_shared<engine::toolkit::BlurFilter>(4));
    spy.Draw(*root);
    EXPECT_EQ(spy.fills[0].color, (Color{1, 0.5f, 0, 1}));
}

TEST_F(DrawTest, ColourFilterMatrices) {
    ColorFilter filter;
    EXPECT_EQ(filter.Apply({0.2f, 0.4f, 0.6f, 1}), (Color{0.2f, 0.4f, 0.6f, 1}));
    filter.AdjustBrightness(0.25f);
    EXPECT_NEAR(filter.Apply({0.2f, 0.4f, 0.6f, 1}).r, 0.45f, 1e-5);
    filter.Reset();
    filter.AdjustContrast(1);
    const Color contrasted = filter.Apply({0.25f, 0.5f, 0.75f, 1});
    // Contrast 1 doubles the distance from 0.5, so 0.25 goes to 0, 0.75 goes to 1 and 0.5 stays
    // put.
    EXPECT_NEAR(contrasted.r, 0, 1e-5);
    EXPECT_NEAR(contrasted.g, 0.5f, 1e-5);
    EXPECT_NEAR(contrasted.b, 1, 1e-5);
    // Brightness then contrast: the contrast acts on the brightened colour.
    filter.Reset();
    filter.AdjustBrightness(0.1f);
    filter.AdjustContrast(0.5f);
    // 0.5 is brightened to 0.6, and its distance of 0.1 from the middle grows by 1.5 to give 0.65.
    // In the reverse order the result would be 0.6.
    EXPECT_NEAR(filter.Apply({0.5f, 0.5f, 0.5f, 1}).r, 0.5f + 0.1f * 1.5f, 1e-5);
}

TEST_F(DrawTest, ListsClipToTheirView) {
    auto& list = holder->AddChild(std::make_unique<engine::toolkit::List>());
    list.SetSize(50, 50);
    spy.Draw(*root);
    ASSERT_FALSE(spy.clips.empty());
    // The clip is in screen units: the list sits at the holder's origin, 100, 100, and its 50 by
    // 50 is doubled. It is set even though the list has no items.
    EXPECT_EQ(spy.clips[0], (Rect{100, 100, 100, 100}));
}

TEST_F(DrawTest, AFilledImageDrawsAShareFromItsOrigin) {
    auto texture = std::shared_ptr<engine::render::Texture>(engine::render::Texture::Create(10, 20));
    auto& image = root->AddChild(std::make_unique<Image>());
    image.SetTexture(texture);
    image.SetSize(100, 40);
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillOrigin(FillOrigin::Right);
    image.SetFillAmount(0.25f);
    spy.Draw(*root);
    ASSERT_EQ(spy.sprites.size(), 1u);
    // A quarter from the right cuts the texture and the box alike: 2.5 of 10 texels starting at
    // 7.5, and 25 of 100 units starting at 75.
    EXPECT_EQ(spy.sprites[0].source, (Rect{7.5f, 0, 2.5f, 20}));
    EXPECT_EQ(spy.sprites[0].corners.Bounds(), (Rect{75, 0, 25, 40}));
    image.SetFillMethod(FillMethod::Vertical);
    image.SetFillOrigin(FillOrigin::Top);
    image.SetFillAmount(0.5f);
    spy.Draw(*root);
    // Half of the height of 40, measured from the top, at full width.
    EXPECT_EQ(spy.sprites[0].corners.Bounds(), (Rect{0, 0, 100, 20}));
}

TEST_F(DrawTest, AnImageWithoutPictureIsAGreyBox) {
    auto& image = root->AddChild(std::make_unique<Image>());
    image.SetSize(10, 10);
    spy.Draw(*root);
    // Entry 0 is the fixture's box, whose holder joined the root first; the placeholder follows as
    // entry 1.
    ASSERT_EQ(spy.fills.size(), 2u);
    EXPECT_EQ(spy.fills[1].color, Image::PlaceholderColor);
}

TEST_F(DrawTest, TextIsDrawnInItsBox) {
    auto& text = root->AddChild(std::make_unique<engine::toolkit::TextField>());
    text.SetText("two\nlines");
    spy.Draw(*root);
    // Each line arrives as a text of its own, in order and without the line break.
    EXPECT_EQ(spy.texts, (std::vector<std::string>{"two", "lines"}));
}

}  // namespace
