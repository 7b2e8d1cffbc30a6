/*
 * Checks how the window manager sizes its canvas, sorts windows into layers, answers look-ups by
 * name and turns sketches into window objects. A test first sets the screen size or adds windows
 * and then calls Wake, because the manager takes both in while it starts. After that it drives
 * Manager() and compares the scene tree, the manager's lists and the captured log with what it
 * expects.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "WindowTest.h"
#include "engine/core/Log.h"
#include "engine/ugui/Image.h"

namespace windows_test {
namespace {

using engine::core::LogLevel;
using UIFrameWork::WindowType;

struct CanvasCase {
    int width;
    int height;
    std::pair<int, int> resolution;
    // How far the canvas outgrows 1080 by 1920: 2400 / 1920 = 1.25 for the tall screen, 1440 /
    // 1080 = 1.3333 for the wide one, 1 when the proportions agree.
    float expandRate;
    // Screen pixels to one canvas unit, the same on both axes: 1536 / 1440 and 2048 / 1920 both
    // give 1.0667, while 720 / 1080 gives 0.6667.
    float pixelRate;
    // 0 scales by width, 1 by height. 1536 / 2048 = 0.75 is wider than 1080 / 1920 = 0.5625, so
    // that case keeps the height at 1920 and widens to 1920 * 0.75 = 1440.
    float match;
    // googletest finds this through the argument's type and names a failing case by its screen
    // size.
    friend void PrintTo(const CanvasCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }
};

class CanvasSizeTest : public WindowTest, public ::testing::WithParamInterface<CanvasCase> {};

TEST_P(CanvasSizeTest, WorksOutTheCanvasForTheScreen) {
    const CanvasCase& c = GetParam();
    // Has to come before Wake, which is when the canvas is worked out. The size is static, and the
    // fixture's destructor resets it for the next test.
    engine::ugui::Screen::SetSize(c.width, c.height);
    Wake();
    EXPECT_EQ(Manager().Resolution, c.resolution);
    EXPECT_FLOAT_EQ(Manager().ExpandRate, c.expandRate);
    EXPECT_FLOAT_EQ(Manager().PixelRate.x, c.pixelRate);
    EXPECT_FLOAT_EQ(Manager().PixelRate.y, c.pixelRate);
    EXPECT_EQ(Manager().PixelResolution, (engine::core::Vector2{float(c.width), float(c.height)}));
    EXPECT_FLOAT_EQ(rig.scaler->matchWidthOrHeight(), c.match);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasSizeTest,
                         ::testing::Values(CanvasCase{1080, 2400, {1080, 2400}, 1.25f, 1, 0},
                                           CanvasCase{1536, 2048, {1440, 1920}, 1.3333334f, 1.0666667f, 1},
                                           CanvasCase{720, 1280, {1080, 1920}, 1, 0.6666667f, 0}));

class RegistrationTest : public WindowTest {};

TEST_F(RegistrationTest, WindowsGoOntoTheirLayersUnderTheirClassNames) {
    auto& play = AddWindow<PlayWindow>({.windowType = WindowType::Normal});
    auto& popup = AddWindow<PopupA>({});
    auto& top = AddWindow<TopWindow>({.windowType = WindowType::Top});
    // Carries no window component, so it must stay under the windows node and be counted in none
    // of the lists.
    auto& bare = engine::core::GameObject::CreateWithRectTransform("Decoration", rig.windows.Get());
    Wake();
    const std::pair<TestWindow*, engine::core::Transform*> expected[] = {
        {&play, rig.normalLayer.Get()}, {&popup, rig.popupLayer.Get()}, {&top, rig.topLayer.Get()}};
    for (const auto& [window, layer] : expected) {
        EXPECT_EQ(window->gameObject().name(), window->ClassName());
        EXPECT_EQ(window->transform().parent(), layer) << window->WindowName();
        // Registration leaves a window inactive until it is shown.
        EXPECT_FALSE(window->gameObject().activeSelf()) << window->WindowName();
        EXPECT_EQ(Manager().GetWindow(window->WindowName()), window);
    }
    EXPECT_EQ(bare.transform().parent(), rig.windows.Get());
    EXPECT_EQ(Manager().AllWindows().size(), 3u);
    EXPECT_EQ(Manager().NormalWindows().size(), 1u);
    EXPECT_EQ(Manager().PopupWindows().size(), 1u);
    EXPECT_EQ(Manager().TopWindows().size(), 1u);
}

TEST_F(RegistrationTest, DuplicateNameKeepsTheFirstAndRegistersTheRest) {
    auto& first = AddWindow<PopupA>({});
    auto& second = AddWindow<PopupA>({});
    AddWindow<PopupB>({});
    Wake();
    EXPECT_TRUE(app.Logs().Contains(
        LogLevel::Error, "allWindows already has PopupA,contains script name is :PopupA, new script name is :PopupA"));
    EXPECT_EQ(Manager().GetWindow("PopupA"), &first);
    // The refused duplicate is not moved to the popup layer; it stays where AddWindow put it.
    EXPECT_EQ(second.transform().parent(), rig.windows.Get());
    EXPECT_NE(Manager().GetWindow("PopupB"), nullptr);
    // PopupA once and PopupB: a duplicate does not end the registration of the windows after it.
    EXPECT_EQ(Manager().PopupWindows().size(), 2u);
}

TEST_F(RegistrationTest, UnknownNamesAreRefused) {
    Wake();
    Manager().ShowWindow("Missing");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "allWindows doesn't contains Missing"));
    // Cleared so that the count below covers the hide alone: showing an unknown name is an error,
    // hiding one is silent.
    app.Logs().Clear();
    Manager().HideWindow("Missing");
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
    EXPECT_EQ(Manager().GetWindow("Missing"), nullptr);
    EXPECT_EQ(Manager().GetWindow<PopupA>("Missing"), nullptr);
    EXPECT_FALSE(Manager().IsShowWindow("Missing"));
}

TEST_F(RegistrationTest, GetWindowOfAnotherClassGivesNoneAndAnError) {
    auto& popup = AddWindow<PopupA>({});
    Wake();
    EXPECT_EQ(Manager().GetWindow<PopupA>("PopupA"), &popup);
    // A base class of the window's class is also a match; the unrelated PopupB below is refused.
    EXPECT_EQ(Manager().GetWindow<TestWindow>("PopupA"), &popup);
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
    EXPECT_EQ(Manager().GetWindow<PopupB>("PopupA"), nullptr);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "PopupA is a PopupA, not a PopupB"));
}

TEST_F(RegistrationTest, HideOfAnUnshownSingleWindowDoesNothingButReachesARepeatWindow) {
    auto& single = AddWindow<PopupA>({});
    auto& repeat = AddWindow<PopupB>({.existType = UIFrameWork::ExistType::Repeat});
    Wake();
    Manager().HideWindow("PopupA");
    Manager().HideWindow("PopupB");
    EXPECT_EQ(single.DisplayState(), UIFrameWork::DisplayState::Null);
    // A Repeat window has no check for being shown, so the hide goes through and, with no
    // animator, ends within the call.
    EXPECT_EQ(repeat.DisplayState(), UIFrameWork::DisplayState::Hide);
}

TEST_F(RegistrationTest, AdjustOffsetMaxLowersTheLayersAndTheNotchToOneLine) {
    Wake();
    // Offsets are measured down from the top edge, hence the minus sign: -90 moves the top of the
    // three layers down by 90, and the notch fills the strip above, 0 - (-90) = 90 high.
    Manager().AdjustOffsetMax(-90);
    for (const auto* layer : {rig.normalLayer.Get(), rig.popupLayer.Get(), rig.topLayer.Get()})
        EXPECT_EQ(layer->offsetMax(), (engine::core::Vector2{0, -90}));
    EXPECT_EQ(rig.notch->offsetMin(), (engine::core::Vector2{0, -90}));
    EXPECT_FLOAT_EQ(rig.notch->rect().height, 90);
}

// A window class the scene-building operations find by name.
class SketchedWindow final : public UIFrameWork::UIBaseWindow {};

// Built during static initialisation, so the name is known before a test runs. The factory must
// attach the component to the object it is handed and return that component.
const UIFrameWork::WindowClasses::Registration registerSketched{
    "SketchedWindow", [](engine::core::GameObject& object) -> UIFrameWork::UIBaseWindow& {
        return object.AddComponent<SketchedWindow>();
    }};

TEST_F(RegistrationTest, SketchedWindowsBecomeWindowObjectsOfTheirClass) {
    Wake();
    Manager().CheckCreateTempNode("SketchedWindow");
    // The repeated call must find the first sketch and add no second child.
    Manager().CheckCreateTempNode("SketchedWindow");
    engine::core::Transform* sketches = rig.root->transform().Find("UINew");
    ASSERT_NE(sketches, nullptr);
    EXPECT_EQ(sketches->childCount(), 1);
    Manager().CheckCreateNode();
    // Converting the sketches also removes their parent node, and the result now sits under the
    // windows node.
    EXPECT_EQ(rig.root->transform().Find("UINew"), nullptr);
    engine::core::Transform* window = rig.windows->Find("SketchedWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->gameObject().GetComponent<SketchedWindow>(), nullptr);
    for (const char* path : {"Content/Sketch", "Content/Bg"})
        EXPECT_NE(window->Find(path)->gameObject().GetComponent<engine::ugui::Image>(), nullptr) << path;
    EXPECT_NE(window->Find("Content/Buttons"), nullptr);
    // Now a window of that name exists, so no new sketch, nor a parent for it, may appear.
    Manager().CheckCreateTempNode("SketchedWindow");
    EXPECT_EQ(rig.root->transform().Find("UINew"), nullptr);
}

TEST_F(RegistrationTest, CreateWindowOfAnUnregisteredClassLogsAnError) {
    Wake();
    Manager().CreateWindow("NoSuchWindow");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "NoSuchWindow"));
    // The object is still created under the requested name, only without a window component from
    // the registry.
    EXPECT_NE(rig.windows->Find("NoSuchWindow"), nullptr);
}

}  // namespace
}  // namespace windows_test
