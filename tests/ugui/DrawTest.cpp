/*
 * Checks what the canvas and camera passes send to the renderer: the order of draws, their
 * colours, their places in the design space, and how text is split into runs and lines. A test
 * builds a small hierarchy, runs a frame into the recorder and reads the list of draws, which the
 * next frame replaces. The expected places fit a design space of 1080 x 1920 with its origin at
 * the top left and y growing downwards, while layout positions are offsets from the centre with y
 * growing upwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DrawRecorder.h"
#include "UiTest.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ugui/Camera.h"
#include "engine/ugui/CameraPass.h"
#include "engine/ugui/CanvasGroup.h"
#include "engine/ugui/Text.h"

namespace ugui_test {
namespace {

using engine::core::Rect;
using engine::render::Sprite;
using engine::render::Texture;
using engine::ugui::Camera;
using engine::ugui::Canvas;
using engine::ugui::CanvasGroup;
using engine::ugui::Image;
using engine::ugui::Text;

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

// Compares field by field with a small tolerance, as the places come out of float transforms. The
// checks don't stop at the first mismatch, so a failure shows each field that is off.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

class DrawTest : public UiTest {
protected:
    // Runs a new frame on every call, so changes made since the last call are seen and the
    // recorder's earlier draws are gone.
    std::vector<Color> DrawnColors() {
        recorder.DrawCanvases();
        return recorder.Colors();
    }

    DrawRecorder recorder;
};

TEST_F(DrawTest, CanvasesDrawBySortingOrderThenHierarchy) {
    auto& front = MakeCanvas("Front", 5);
    MakeImage("Red", front.transform(), {}, {100, 100}, Red);
    auto& back = MakeCanvas("Back", 0);
    MakeImage("Blue", back.transform(), {}, {100, 100}, Blue);
    auto& tie = MakeCanvas("Tie", 5);
    MakeImage("Green", tie.transform(), {}, {100, 100}, Green);
    // Back has the lowest order and comes first although it was made second. Front and Tie share
    // order 5, so their place in the hierarchy decides.
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{Blue, Red, Green}));
    front.SetSortingOrder(10);
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{Blue, Green, Red}));
    // Switching off the canvas component is enough to drop its images, though their objects stay
    // active.
    tie.SetEnabled(false);
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{Blue, Red}));
}

TEST_F(DrawTest, ChildrenDrawDepthFirstInSiblingOrder) {
    auto& canvas = MakeCanvas("Canvas");
    auto& first = MakeImage("First", canvas.transform(), {}, {100, 100}, Red);
    MakeImage("Inner", first.transform(), {}, {50, 50}, Green);
    auto& second = MakeImage("Second", canvas.transform(), {}, {100, 100}, Blue);
    // A parent draws before its children, and a whole subtree is finished before the next sibling
    // starts, so Inner comes between First and Second.
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{Red, Green, Blue}));
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{Blue, Red, Green}));
    // Disabling the image hides only its own draw and the child stays; deactivating the object
    // below takes the child away too.
    first.SetEnabled(false);
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{Blue, Green}));
    first.gameObject().SetActive(false);
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{Blue}));
}

TEST_F(DrawTest, NestedCanvasDrawsInPlaceUnlessItOverridesTheSorting) {
    auto& canvas = MakeCanvas("Canvas");
    MakeImage("Red", canvas.transform(), {}, {100, 100}, Red);
    GameObject& nestedObject = GameObject::CreateWithRectTransform("Nested", &canvas.transform());
    auto& nested = nestedObject.AddComponent<Canvas>();
    MakeImage("Green", nestedObject.transform(), {}, {100, 100}, Green);
    MakeImage("Blue", canvas.transform(), {}, {100, 100}, Blue);
    // Without the override the nested canvas keeps its place between its siblings, as if it were a
    // plain group.
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{Red, Green, Blue}));
    EXPECT_FALSE(nested.isRootCanvas());
    // With the override on, the nested canvas is sorted as a unit against its parent: order -1
    // puts it before all of the parent's images, and order 3 after them, no longer between red and
    // blue.
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(-1);
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{Green, Red, Blue}));
    nested.SetSortingOrder(3);
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{Red, Blue, Green}));
}

TEST_F(DrawTest, CanvasGroupsMultiplyTheAlphaOfEverythingBelow) {
    auto& canvas = MakeCanvas("Canvas");
    GameObject& outer = GameObject::CreateWithRectTransform("Outer", &canvas.transform());
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = GameObject::CreateWithRectTransform("Inner", &outer.transform());
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    MakeImage("Image", inner.transform(), {}, {100, 100}, {1, 1, 1, 0.8f});
    ASSERT_EQ(DrawnColors().size(), 1u);
    // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. With the inner group
    // disabled below, 0.5 * 0.8 = 0.4 is left.
    EXPECT_NEAR(recorder.draws[0].color.a, 0.2f, 1e-6f);
    innerGroup.SetEnabled(false);
    recorder.DrawCanvases();
    EXPECT_NEAR(recorder.draws[0].color.a, 0.4f, 1e-6f);
}

TEST_F(DrawTest, ImageLandsOnItsRectInTheDesignSpace) {
    auto& canvas = MakeCanvas("Canvas");
    MakeImage("Image", canvas.transform(), {0, 300}, {200, 100});
    recorder.DrawCanvases();
    ASSERT_EQ(recorder.draws.size(), 1u);
    // The centre is (540, 960). The image sits 300 above it, so its left edge is 540 - 100 = 440
    // and its top edge is 960 - 300 - 50 = 610.
    ExpectRect(recorder.draws[0].quad.Bounds(), {440, 610, 200, 100});
    // A smaller screen is stretched over the design space: the layout lands on the same place.
    engine::ugui::Screen::SetSize(540, 960);
    recorder.DrawCanvases();
    ExpectRect(recorder.draws[0].quad.Bounds(), {440, 610, 200, 100});
}

TEST_F(DrawTest, CameraCanvasDrawsWhereTheSameOverlayLayoutDoes) {
    GameObject& eye = GameObject::Create("UICamera");
    // The camera stands away from the origin on purpose: the canvas has to follow it, so the
    // offset must not show in the result.
    eye.transform().SetPosition({3, -1, -10});
    auto& camera = eye.AddComponent<Camera>();
    // The orthographic size is half the view's height: 19.2 units over 1920 design pixels make 100
    // pixels per unit.
    camera.SetOrthographicSize(9.6f);
    auto& canvas = MakeCanvas("Canvas");
    canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    MakeImage("Image", canvas.transform(), {0, 300}, {200, 100});
    recorder.DrawCanvases();
    ASSERT_EQ(recorder.draws.size(), 1u);
    ExpectRect(recorder.draws[0].quad.Bounds(), {440, 610, 200, 100});
}

struct FillCase {
    std::string name;
    Image::FillMethod method;
    Image::FillOrigin origin;
    float amount;
    Rect quad;    // design space of a 200 x 100 image at the centre
    Rect source;  // pixels of a 10 x 20 sprite, origin top left
    // GoogleTest finds this by argument lookup and uses it to print a case by its name.
    friend void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }
};

class FillTest : public DrawTest, public ::testing::WithParamInterface<FillCase> {};

// The fill must cut the quad and the sprite's source by the same share, so that the picture is
// cropped and not squeezed.
TEST_P(FillTest, ShowsTheFillAmountFromItsOrigin) {
    const FillCase& c = GetParam();
    auto& canvas = MakeCanvas("Canvas");
    auto& bar = MakeImage("Bar", canvas.transform(), {}, {200, 100});
    bar.SetSprite(Sprite(std::shared_ptr<Texture>(Texture::Create(10, 20, Red))));
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(c.method);
    bar.SetFillOrigin(c.origin);
    bar.SetFillAmount(c.amount);
    recorder.DrawCanvases();
    // An empty expected rect marks the cases where nothing may be drawn at all; even a quad of
    // zero size would fail here.
    if (c.quad.width == 0) {
        EXPECT_TRUE(recorder.draws.empty());
        return;
    }
    ASSERT_EQ(recorder.draws.size(), 1u);
    ExpectRect(recorder.draws[0].quad.Bounds(), c.quad);
    ExpectRect(recorder.draws[0].source, c.source);
}

using Method = Image::FillMethod;
using Origin = Image::FillOrigin;
// The full image covers x 440 to 640 and y 910 to 1010. From the right, 0.4 keeps 80 of 200 pixels
// starting at 640 - 80 = 560, and source columns 6 to 10. From the bottom it keeps 40 of 100
// starting at 1010 - 40 = 970, and the lowest 8 of 20 source rows, from row 12. Amounts outside 0
// to 1 are clamped, so 1.7 is full and -2 is nothing.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(
        FillCase{"FromTheLeft", Method::Horizontal, Origin::LeftOrBottom, 0.4f, {440, 910, 80, 100}, {0, 0, 4, 20}},
        FillCase{"FromTheRight", Method::Horizontal, Origin::RightOrTop, 0.4f, {560, 910, 80, 100}, {6, 0, 4, 20}},
        FillCase{"FromTheBottom", Method::Vertical, Origin::LeftOrBottom, 0.4f, {440, 970, 200, 40}, {0, 12, 10, 8}},
        FillCase{"FromTheTop", Method::Vertical, Origin::RightOrTop, 0.4f, {440, 910, 200, 40}, {0, 0, 10, 8}},
        FillCase{
            "AboveOneIsFull", Method::Horizontal, Origin::LeftOrBottom, 1.7f, {440, 910, 200, 100}, {0, 0, 10, 20}},
        FillCase{"ZeroDrawsNothing", Method::Horizontal, Origin::LeftOrBottom, 0, {}, {}},
        FillCase{"BelowZeroDrawsNothing", Method::Vertical, Origin::LeftOrBottom, -2, {}, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(DrawTest, ImageWithoutSpriteFillsItsColourTintedByItsMaterial) {
    auto& canvas = MakeCanvas("Canvas");
    auto& image = MakeImage("Plain", canvas.transform(), {}, {100, 100}, {1, 0.5f, 1, 1});
    auto material = std::make_shared<engine::render::Material>();
    material->SetColor({0.5f, 1, 1, 0.5f});
    image.SetMaterial(material);
    recorder.DrawCanvases();
    ASSERT_EQ(recorder.draws.size(), 1u);
    EXPECT_EQ(recorder.draws[0].kind, DrawRecorder::Kind::Fill);
    // The two colours multiply channel by channel: green is 0.5 * 1 and alpha is 1 * 0.5. Halves
    // are exact in binary, so plain equality works here.
    EXPECT_EQ(recorder.draws[0].color, (Color{0.5f, 0.5f, 1, 0.5f}));
    // The image's own copy of the material brings a main texture: drawn as a sprite.
    image.material()->SetMainTexture(std::shared_ptr<Texture>(Texture::Create(4, 4)));
    // The material passed in must stay without a texture: an edit through the image reaches only
    // the image's copy, not others that share the original.
    EXPECT_FALSE(material->mainTexture());
    recorder.DrawCanvases();
    EXPECT_EQ(recorder.draws[0].kind, DrawRecorder::Kind::Sprite);
    // With no sprite to give a source rect, the whole 4 x 4 texture is used.
    ExpectRect(recorder.draws[0].source, {0, 0, 4, 4});
}

TEST_F(DrawTest, NativeSizeIsTheSpritePixelSize) {
    auto& canvas = MakeCanvas("Canvas");
    auto& image = MakeImage("Image", canvas.transform(), {}, {100, 100});
    // There is no sprite yet, so there is no native size to take and the rect keeps its 100 x 100.
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().sizeDelta(), (Vector2{100, 100}));
    auto texture = std::shared_ptr<Texture>(Texture::Create(64, 32));
    // The sprite is a part of the texture, so the native size must be its 48 x 30 and not the
    // texture's 64 x 32.
    image.SetSprite(Sprite(texture, {8, 0, 48, 30}, {0.5f, 0.5f}));
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().rect().width, 48);
    EXPECT_EQ(image.rectTransform().rect().height, 30);
}

class TextDrawTest : public DrawTest {
protected:
    // Makes a label of font size 40 in the middle of a canvas of its own. The alignment is left at
    // its default, which the tests below see as text starting at the rect's left edge.
    Text& MakeText(const std::string& text, Vector2 size) {
        auto& canvas = MakeCanvas("Canvas");
        GameObject& object = GameObject::CreateWithRectTransform("Label", &canvas.transform());
        Rect(object).SetSizeDelta(size);
        auto& label = object.AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(40);
        label.SetColor(Color::Black());
        return label;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& draw : recorder.draws)
            if (draw.kind == DrawRecorder::Kind::Text) texts.push_back(draw.text);
        return texts;
    }
    // Asks the recorder's own text measuring for the width, so the expected places follow the font
    // in use instead of fixed numbers.
    float Measure(const std::string& text, float size, bool bold = false) {
        return recorder.Text().Measure(text, size, 0, {}, bold).x;
    }
};

TEST_F(TextDrawTest, RichTextDrawsEachStyleAsARunOfItsOwn) {
    MakeText("a <color=#FF0000>red</color> <size=60><b>big</b></size>", {800, 200});
    recorder.DrawCanvases();
    // The tags vanish from the output. The lone space between the two styled parts is a run of its
    // own, as it falls back to the label's black and size 40.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a ", "red", " ", "big"}));
    const auto& draws = recorder.draws;
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].color, Color::Black());
    EXPECT_EQ(draws[1].color, Red);
    EXPECT_EQ(draws[3].size, 60);
    // Left to right: each run starts where the one before ends.
    EXPECT_NEAR(draws[1].placement.tx - draws[0].placement.tx, Measure("a ", 40), 0.01f);
    EXPECT_GT(draws[3].placement.tx, draws[2].placement.tx);
    // The bigger run shares the line's bottom, so its box starts higher.
    EXPECT_LT(draws[3].placement.ty, draws[0].placement.ty);
}

// The setting is on by default, as the test above relies on it, so it has to be switched off here.
TEST_F(TextDrawTest, MarkupIsPlainTextWhenRichTextIsOff) {
    MakeText("<b>x</b>", {400, 100}).SetSupportRichText(false);
    recorder.DrawCanvases();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"<b>x</b>"}));
}

TEST_F(TextDrawTest, WrapsAtSpacesWithinTheRectWidth) {
    // The rect holds "one two" with 5 pixels to spare, so rounding can't push the second word
    // down. "three four" is wider than that and breaks again. The space at a break is dropped from
    // both lines.
    auto& label = MakeText("one two three four", {Measure("one two", 40) + 5, 400});
    recorder.DrawCanvases();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one two", "three", "four"}));
    // This refers to the recorder's live list, which the next frame overwrites, so the checks of
    // the first layout come before the spacing changes.
    const auto& draws = recorder.draws;
    const float lineHeight = recorder.Text().Measure("x", 40).y;
    EXPECT_NEAR(draws[1].placement.ty - draws[0].placement.ty, lineHeight, 0.01f);
    EXPECT_NEAR(draws[2].placement.tx, draws[0].placement.tx, 0.01f);
    label.SetLineSpacing(1.5f);
    recorder.DrawCanvases();
    // The spacing scales the distance from one line's top to the next: at 1.5 the second line
    // starts one and a half line heights below the first.
    EXPECT_NEAR(recorder.draws[1].placement.ty - recorder.draws[0].placement.ty, lineHeight * 1.5f, 0.01f);
    label.SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
    recorder.DrawCanvases();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one two three four"}));
}

TEST_F(TextDrawTest, TruncatesLinesBelowTheRectUnlessOverflowing) {
    auto& label = MakeText("a\nb\nc", {400, 100});
    recorder.DrawCanvases();
    // Two lines of size 40 fit in a height of 100, but a third does not, and it is left out as a
    // whole.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b"}));
    label.SetVerticalOverflow(Text::VerticalWrap::Overflow);
    recorder.DrawCanvases();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TextDrawTest, AlignsTheLinesInTheRect) {
    auto& label = MakeText("Hi", {400, 200});
    label.SetAlignment(engine::ugui::TextAnchor::MiddleCenter);
    recorder.DrawCanvases();
    ASSERT_EQ(recorder.draws.size(), 1u);
    const float width = Measure("Hi", 40), height = recorder.Text().Measure("Hi", 40).y;
    // The placement is the top left corner of the run's box. The 400 x 200 rect covers x 340 to
    // 740 and y 860 to 1060, so centring takes half the text's size off (540, 960), and the lower
    // right case takes its full size off (740, 1060).
    EXPECT_NEAR(recorder.draws[0].placement.tx, 540 - width / 2, 0.01f);
    EXPECT_NEAR(recorder.draws[0].placement.ty, 960 - height / 2, 0.01f);
    label.SetAlignment(engine::ugui::TextAnchor::LowerRight);
    recorder.DrawCanvases();
    EXPECT_NEAR(recorder.draws[0].placement.tx, 740 - width, 0.01f);
    EXPECT_NEAR(recorder.draws[0].placement.ty, 1060 - height, 0.01f);
}

TEST_F(TextDrawTest, MissingFontFallsBackWithOneWarning) {
    auto& label = MakeText("x", {400, 100});
    label.SetFont("No Such Font Family");
    recorder.DrawCanvases();
    // The second frame is what proves the single warning: the font is missing again, but it must
    // not be reported each frame.
    recorder.DrawCanvases();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"x"}));
    EXPECT_EQ(app.Logs().Count(engine::core::LogLevel::Warning), 1);
    EXPECT_TRUE(app.Logs().Contains(engine::core::LogLevel::Warning, "No Such Font Family"));
}

TEST_F(TextDrawTest, CaretFollowsTheLastCharacter) {
    auto& label = MakeText("ab", {400, 100});
    label.SetCaretVisible(true);
    recorder.DrawCanvases();
    // The caret is one more draw, a plain fill that follows the text line.
    ASSERT_EQ(recorder.draws.size(), 2u);
    EXPECT_EQ(recorder.draws[1].kind, DrawRecorder::Kind::Fill);
    EXPECT_NEAR(recorder.draws[1].quad.Bounds().x, 340 + Measure("ab", 40), 0.01f);
    label.SetText("");
    recorder.DrawCanvases();
    // Empty text gives no text draw, so the caret is now the first entry, at the rect's left edge
    // 540 - 200 = 340.
    ASSERT_EQ(recorder.draws.size(), 1u);
    EXPECT_NEAR(recorder.draws[0].quad.Bounds().x, 340, 0.01f);
}

TEST_F(DrawTest, SpriteRendererUnderACanvasDrawsAtItsPlaceInTheHierarchy) {
    auto& canvas = MakeCanvas("Canvas");
    MakeImage("Before", canvas.transform(), {}, {100, 100}, Red);
    GameObject& effect = GameObject::CreateWithRectTransform("Effect", &canvas.transform());
    auto& sprite = effect.AddComponent<engine::render::SpriteRenderer>();
    sprite.SetSprite(Sprite(std::shared_ptr<Texture>(Texture::Create(8, 8))));
    sprite.SetColor(Green);
    MakeImage("After", canvas.transform(), {}, {100, 100}, Blue);
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{Red, Green, Blue}));
    // The canvas pass claims this renderer as its own; the next test shows the camera pass leaving
    // such a renderer out.
    EXPECT_TRUE(engine::ugui::CanvasPass::DrawsRenderer(sprite));
}

TEST_F(DrawTest, WorldRenderersDrawThroughEachCameraByDepth) {
    GameObject& thing = GameObject::Create("Thing");
    auto& sprite = thing.AddComponent<engine::render::SpriteRenderer>();
    sprite.SetSprite(Sprite(std::shared_ptr<Texture>(Texture::Create(100, 100))));
    auto& canvas = MakeCanvas("Canvas");
    GameObject::CreateWithRectTransform("InCanvas", &canvas.transform())
        .AddComponent<engine::render::SpriteRenderer>()
        .SetSprite(Sprite(std::shared_ptr<Texture>(Texture::Create(100, 100))));

    // Without a camera a world unit is a design pixel, origin at the bottom left.
    recorder.BeginFrame(Color::Black());
    // The pass is called by hand between begin and end, since the recorder's own helper runs the
    // canvas pass instead.
    engine::ugui::CameraPass::Draw(recorder);
    recorder.EndFrame();
    // Just one draw: the renderer inside the canvas must not appear here as well.
    ASSERT_EQ(recorder.draws.size(), 1u);
    EXPECT_NEAR(recorder.draws[0].quad.Bounds().Center().y, 1920, 0.01f);

    const auto makeCamera = [](const char* name, float x, float depth) -> Camera& {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition({x, 0, -10});
        auto& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(9.6f);
        camera.SetDepth(depth);
        return camera;
    };
    // The camera with the higher depth is made first, so the result shows sorting by depth and not
    // by creation.
    makeCamera("Near", 1, 1);
    makeCamera("Far", 0, 0);
    recorder.BeginFrame(Color::Black());
    engine::ugui::CameraPass::Draw(recorder);
    recorder.EndFrame();
    ASSERT_EQ(recorder.draws.size(), 2u);
    EXPECT_NEAR(recorder.draws[0].quad.Bounds().Center().x, 540, 0.01f);
    // The sprite stands at the world's origin, one unit left of this camera. At 1920 / 19.2 = 100
    // pixels per unit that is 540 - 100 = 440.
    EXPECT_NEAR(recorder.draws[1].quad.Bounds().Center().x, 440, 0.01f);
    EXPECT_NEAR(recorder.draws[0].quad.Bounds().width, 100, 0.01f);
}

}  // namespace
}  // namespace ugui_test
