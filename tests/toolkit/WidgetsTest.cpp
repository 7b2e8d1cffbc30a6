/*
 * Checks buttons, labels, progress bars, loaders, images and graphs. The fixture loads a package
 * written as JSON and puts its "Panel" under the root, so taps given in screen coordinates reach
 * the panel's children. Tests then either act as a user through the app's input or call the widget
 * directly, and read the result from the widget, its children, the log, the audio or the renderer.
 * Drawing tests add their own element beside the panel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Graph.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/ProgressBar.h"
#include "tests/toolkit/SpyRenderer.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::Color;
using engine::core::LogLevel;
using engine::core::Ref;
using engine::core::Vector2;
using engine::toolkit::Button;
using engine::toolkit::Component;
using engine::toolkit::Element;
using engine::toolkit::Graph;
using engine::toolkit::Image;
using engine::toolkit::Label;
using engine::toolkit::Loader;
using engine::toolkit::Package;
using engine::toolkit::ProgressBar;
using engine::toolkit::Settings;

// The tests depend on this layout. The buttons are 100 x 50 and stand 100 apart or more, so a tap
// at y 125 hits "toggle", 225 "bare", 325 "tabButton" and 525 "choice". Values on a child of
// "Panel" replace those of its source: the gauge starts at 100, not 50. "Bare" has neither
// children nor controllers, which tests the buttons' missing parts.
const char* const Widgets = R"({"name": "O", "id": "objs0001", "items": [
  {"id": "d1", "name": "Dot", "type": "image", "width": 20, "height": 20},
  {"id": "d2", "name": "Box", "type": "component", "width": 40, "height": 30},
  {"id": "b1", "name": "Push", "type": "component", "extension": "button", "width": 100, "height": 50,
   "controllers": [{"name": "button", "pages": ["up", "down"]}],
   "children": [{"name": "title", "kind": "text", "text": "push"},
                {"name": "icon", "kind": "loader", "width": 20, "height": 20}]},
  {"id": "b2", "name": "Toggle", "type": "component", "extension": "button", "width": 100, "height": 50,
   "settings": {"mode": "check"}, "controllers": [{"name": "button", "pages": ["up", "down"]}]},
  {"id": "b3", "name": "Bare", "type": "component", "extension": "button", "width": 100, "height": 50,
   "settings": {"sound": false}},
  {"id": "b4", "name": "Choice", "type": "component", "extension": "button", "width": 100, "height": 50,
   "settings": {"mode": "radio"}, "controllers": [{"name": "button", "pages": ["up", "down"]}]},
  {"id": "p1", "name": "Gauge", "type": "component", "extension": "progressBar", "width": 200, "height": 20,
   "settings": {"min": 0, "max": 200, "value": 50},
   "children": [{"name": "bar", "kind": "graph", "width": 200, "height": 20, "shape": "rect"}]},
  {"id": "l1", "name": "Tag", "type": "component", "extension": "label", "width": 100, "height": 30,
   "children": [{"name": "title", "kind": "text", "text": "tag"}]},
  {"id": "s1", "name": "Panel", "type": "component", "width": 1080, "height": 1920,
   "controllers": [{"name": "tab", "pages": ["a", "b"]}],
   "children": [
     {"name": "push", "kind": "component", "src": "Push"},
     {"name": "toggle", "kind": "component", "src": "Toggle", "y": 100},
     {"name": "bare", "kind": "component", "src": "Bare", "y": 200, "title": "kept"},
     {"name": "tabButton", "kind": "component", "src": "Push", "y": 300, "relatedController": "tab", "relatedPage": 1},
     {"name": "gauge", "kind": "component", "src": "Gauge", "y": 400, "value": 100},
     {"name": "holder", "kind": "loader", "x": 200, "width": 100, "height": 60, "fill": "scaleMatchHeight",
      "align": "center"},
     {"name": "tag", "kind": "component", "src": "Tag", "x": 200, "y": 100, "title": "hello"},
     {"name": "choice", "kind": "component", "src": "Choice", "y": 500}
   ]}
]})";

// A short silent WAV: 16-bit mono at 8 kHz.
std::vector<std::uint8_t> Wav(int samples) {
    // Builds the 44 header bytes and then the samples. For 800 samples the data is 1600 bytes, 0.1
    // s of sound, and the RIFF size field holds 36 + 1600 = 1636, the file length less its first 8
    // bytes.
    std::vector<std::uint8_t> out;
    const auto text = [&](const char* t) {
        for (; *t; ++t) out.push_back(static_cast<std::uint8_t>(*t));
    };
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
    const auto number = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const auto data = static_cast<std::uint32_t>(samples * 2);
    text("RIFF");
    number(36 + data, 4);
    text("WAVEfmt ");
    number(16, 4);
    number(1, 2);
    number(1, 2);
    number(8000, 4);
    // Bytes per second: 8000 samples of 2 bytes. This and the next field must change along with
    // the rate, the channels or the sample size.
    number(16000, 4);
    number(2, 2);
    number(16, 2);
    text("data");
    number(data, 4);
    // Zero samples are silence in signed 16-bit sound.
    out.resize(out.size() + data, 0);
    return out;
}

class WidgetsTest : public toolkit_test::ToolkitTest {
protected:
    // The package has to be loaded before the object can be created from it. The root owns the
    // panel, so the pointer holds for as long as the root keeps it.
    WidgetsTest() {
        AddJson(Widgets);
        panel = &root->AddChild(Package::CreateObject("O", "Panel")).As<Component>();
    }

    // The name must exist in the panel, as the result of GetChild is used without a check.
    template <class T>
    T& Child(const char* name) {
        return panel->GetChild(name)->As<T>();
    }

    Component* panel = nullptr;
};

TEST_F(WidgetsTest, TitleAndIconGoIntoTheButtonsChildren) {
    Button& push = Child<Button>("push");
    EXPECT_EQ(push.title(), "push");
    push.SetTitle("Go");
    EXPECT_EQ(push.GetChild("title")->text(), "Go");
    push.SetIcon(Package::ItemAddress("O", "Dot"));
    EXPECT_NE(push.GetChild("icon")->As<Loader>().content(), nullptr);
    EXPECT_EQ(push.icon(), Package::ItemAddress("O", "Dot"));

    // Without the children the values are kept and nothing is said.
    app.Logs().Clear();
    Button& bare = Child<Button>("bare");
    EXPECT_EQ(bare.title(), "kept");
    bare.SetTitle("still kept");
    bare.SetIcon("ui://objs0001d1");
    EXPECT_EQ(bare.title(), "still kept");
    EXPECT_EQ(bare.stateController(), nullptr);
    EXPECT_TRUE(app.Logs().Lines().empty());

    Label& tag = Child<Label>("tag");
    EXPECT_EQ(tag.title(), "hello");
    EXPECT_EQ(tag.GetChild("title")->text(), "hello");
}

TEST_F(WidgetsTest, TheStateControllerShowsThePress) {
    Button& push = Child<Button>("push");
    engine::toolkit::Controller& state = *push.stateController();
    EXPECT_EQ(&state, &push.GetControllerAt(0));
    // Each injected event needs a frame to be handled, so the press and the release are stepped
    // apart. Otherwise the down page could not be seen between them.
    app.Input().InjectPointerDown({50, 25});
    app.StepFrames(1);
    EXPECT_EQ(state.selectedIndex(), Button::DownPage);
    app.Input().InjectPointerUp({50, 25});
    app.StepFrames(1);
    EXPECT_EQ(state.selectedIndex(), Button::UpPage);
}

TEST_F(WidgetsTest, CheckModeTogglesBeforeTheClickHandlers) {
    Button& toggle = Child<Button>("toggle");
    std::vector<bool> seen;
    // Reads the state inside the handler, so it sees whether the toggle came first: true on the
    // first tap, false on the second.
    toggle.onClick.Set([&] { seen.push_back(toggle.selected()); });
    app.Tap({50, 125});
    // The pointer is already up here. A selected check button keeps the down page until it is
    // tapped again.
    EXPECT_EQ(toggle.stateController()->selectedIndex(), Button::DownPage);
    app.Tap({50, 125});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(toggle.stateController()->selectedIndex(), Button::UpPage);

    Button& choice = Child<Button>("choice");
    // A radio button can't be switched off by tapping it, so the second tap changes nothing.
    app.Tap({50, 525});
    app.Tap({50, 525});
    EXPECT_TRUE(choice.selected());
}

TEST_F(WidgetsTest, AClickSetsTheRelatedControllersPage) {
    app.Tap({50, 325});
    EXPECT_EQ(panel->GetController("tab")->selectedIndex(), 1);
}

TEST_F(WidgetsTest, TheClickSoundFollowsItsSwitch) {
    std::shared_ptr<const engine::audio::AudioClip> click = engine::audio::AudioClip::Decode(Wav(800), "click");
    ASSERT_NE(click, nullptr);
    Settings::SetClickSound(click);
    app.Tap({50, 25});
    ASSERT_EQ(app.Audio().Starts().size(), 1u);
    EXPECT_EQ(app.Audio().Starts()[0].clip, click);
    // The count stays at one after two more taps: the first lands on a button with its own sound
    // off, the second on one that has sound while the shared switch is off.
    app.Tap({50, 225});  // a button without sound
    Settings::SetClickSoundEnabled(false);
    app.Tap({50, 25});
    EXPECT_EQ(app.Audio().Starts().size(), 1u);
}

// The bar's width in the package, 200, stands for a full gauge, and the width is that times value
// / max. 100 of 200 gives 100; 250 is cut to 200 and fills the bar; raising the maximum to 400
// halves it again.
TEST_F(WidgetsTest, AProgressBarSizesItsBarByTheValue) {
    ProgressBar& gauge = Child<ProgressBar>("gauge");
    Element& bar = *gauge.GetChild("bar");
    EXPECT_EQ(gauge.value(), 100);
    EXPECT_FLOAT_EQ(bar.width(), 100);
    gauge.SetValue(250);
    EXPECT_EQ(gauge.value(), 200);
    EXPECT_FLOAT_EQ(bar.width(), 200);
    gauge.SetMax(400);
    EXPECT_FLOAT_EQ(bar.width(), 100);
    int updates = 0;
    // 0.3 s is nine frames, and the update handler runs on each of them, the last one included.
    gauge.TweenValue(0, 0.3f).OnUpdate([&] { ++updates; });
    app.StepFrames(9);
    EXPECT_EQ(gauge.value(), 0);
    EXPECT_FLOAT_EQ(bar.width(), 0);
    EXPECT_EQ(updates, 9);
}

TEST_F(WidgetsTest, ALoaderBuildsOnlyForANewUrl) {
    Loader& holder = Child<Loader>("holder");
    const std::string box = Package::ItemAddress("O", "Box");
    holder.SetUrl(box);
    Component* content = holder.component();
    ASSERT_NE(content, nullptr);
    // Matched by height: 30 high becomes 60, so 80 wide, centred in 100.
    EXPECT_EQ(content->scale(), (Vector2{2, 2}));
    EXPECT_EQ(content->position(), (Vector2{10, 0}));

    // The same pointer proves that the content was kept and not built a second time.
    holder.SetUrl(box);
    EXPECT_EQ(holder.component(), content);

    // A failed lookup only warns: the loader keeps both the address and the content it had.
    holder.SetUrl("ui://objs0001zz");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "no package item at \"ui://objs0001zz\""));
    EXPECT_EQ(holder.url(), box);
    EXPECT_EQ(holder.component(), content);

    // The handle follows the element without owning it, so it turns false once the loader has
    // destroyed its content.
    const Ref<Element> handle(content);
    holder.SetUrl("");
    EXPECT_FALSE(handle);
    EXPECT_EQ(holder.content(), nullptr);
    EXPECT_EQ(holder.url(), "");

    holder.SetIcon(Package::ItemAddress("O", "Dot"));
    // An image item gives content that is no component, so component() is null while content() is
    // set.
    EXPECT_NE(dynamic_cast<Image*>(holder.content()), nullptr);
    EXPECT_EQ(holder.component(), nullptr);
}

// One row per fill mode: the name for the test report, the mode and the scale it should give.
struct Fit {
    const char* name;
    engine::toolkit::LoaderFill fill;
    Vector2 scale;
};

class LoaderFills : public WidgetsTest, public ::testing::WithParamInterface<Fit> {};

// The width ratio is 100 / 40 = 2.5 and the height ratio 60 / 30 = 2. Scale takes the smaller so
// that all of the box fits, NoBorder the larger so that no gap is left, and Free uses each on its
// own axis. Both ratios are exact in a float, so plain equality works.
TEST_P(LoaderFills, FitTheContent) {
    Loader& holder = Child<Loader>("holder");  // 100 x 60 around a 40 x 30 box
    holder.SetFill(GetParam().fill);
    holder.SetUrl(Package::ItemAddress("O", "Box"));
    EXPECT_EQ(holder.content()->scale(), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Widgets, LoaderFills,
                         ::testing::Values(Fit{"None", engine::toolkit::LoaderFill::None, {1, 1}},
                                           Fit{"Scale", engine::toolkit::LoaderFill::Scale, {2, 2}},
                                           Fit{"MatchWidth", engine::toolkit::LoaderFill::ScaleMatchWidth, {2.5f, 2.5f}},
                                           Fit{"Free", engine::toolkit::LoaderFill::ScaleFree, {2.5f, 2}},
                                           Fit{"NoBorder", engine::toolkit::LoaderFill::ScaleNoBorder, {2.5f, 2.5f}}),
                         [](const ::testing::TestParamInfo<Fit>& info) { return std::string(info.param.name); });

TEST_F(WidgetsTest, AnImageTakesItsColourFromHtml) {
    auto image = std::make_unique<Image>();
    EXPECT_TRUE(image->SetHtmlColor("#ff8000"));
    EXPECT_NEAR(image->color().g, 128.0f / 255, 1e-6);
    // With eight digits the alpha comes first: 80 is 128 of 255. Read with alpha last, it would be
    // 1. The rejected name further down leaves this colour unchanged.
    EXPECT_TRUE(image->SetHtmlColor("#80FFFFFF"));
    EXPECT_NEAR(image->color().a, 128.0f / 255, 1e-6);
    EXPECT_FALSE(image->SetHtmlColor("orange"));
    EXPECT_NEAR(image->color().a, 128.0f / 255, 1e-6);
}

TEST_F(WidgetsTest, AShaderDrawsTheImageBrighter) {
    auto texture =
        std::shared_ptr<engine::render::Texture>(engine::render::Texture::Create(2, 2, {0.2f, 0.2f, 0.2f, 1}));
    auto& image = root->AddChild(std::make_unique<Image>());
    image.SetTexture(texture);
    image.SetSize(10, 10);
    toolkit_test::SpyRenderer spy;
    spy.Draw(*root);
    ASSERT_EQ(spy.sprites.size(), 1u);
    EXPECT_NEAR(spy.sprites[0].firstPixel.r, 0.2f, 0.01f);
    image.SetShader("Shine");
    // Draw starts a new list each time, so one sprite is expected again, not two. The panel is
    // under the same root and adds none.
    spy.Draw(*root);
    ASSERT_EQ(spy.sprites.size(), 1u);
    EXPECT_GT(spy.sprites[0].firstPixel.r, 0.4f);
    EXPECT_NEAR(texture->GetPixel(0, 0).r, 0.2f, 0.01f);  // the shared texture is left as it is
    image.SetShader(std::string(Image::PlainShader));
    EXPECT_EQ(image.shader(), "");
}

TEST_F(WidgetsTest, AGraphHostsAnEngineObject) {
    auto& graph = root->AddChild(std::make_unique<Graph>());
    graph.SetPosition(100, 100);
    auto& object = engine::core::GameObject::Create("effect");
    auto& sprite = object.AddComponent<engine::render::SpriteRenderer>();
    sprite.SetSprite(
        engine::render::Sprite(std::shared_ptr<engine::render::Texture>(engine::render::Texture::Create(4, 4))));
    EXPECT_FALSE(Graph::IsHosted(sprite));
    graph.SetNativeObject(&object);
    EXPECT_TRUE(Graph::IsHosted(sprite));
    app.StepFrames(1);
    // Exactly one: the hosted sprite is drawn through the graph and not a second time on its own.
    EXPECT_EQ(app.Renderer().FrameCounts().sprites, 1);

    // The graph took over the object with SetNativeObject, so disposing the graph also destroys
    // the object. The check comes after one more frame.
    const Ref<engine::core::GameObject> hosted(&object);
    graph.Dispose();
    app.StepFrames(1);
    EXPECT_FALSE(hosted);
}

TEST_F(WidgetsTest, AnEllipseIsHitOnlyInsideIt) {
    auto& graph = root->AddChild(std::make_unique<Graph>());
    graph.SetSize(100, 50);
    graph.DrawEllipse(Color::White());
    EXPECT_EQ(root->HitTestAt({50, 25}), &graph);
    // Measured from the centre (50, 25) with radii 50 and 25, the point gives 0.88 + 0.77 = 1.65,
    // which is more than 1 and so outside. A rectangle of the same size takes the hit there.
    EXPECT_NE(root->HitTestAt({3, 3}), &graph);  // the corner falls through to what lies below
    graph.DrawRect(1, Color::Black(), Color::White());
    EXPECT_EQ(root->HitTestAt({3, 3}), &graph);
}

}  // namespace
