/*
 * Drives pointer gestures through the event system and checks which objects hear about them, and
 * in what order. The parameterised part builds one scene, lets a case adjust it, plays its steps
 * and compares the whole journal with the expected one. The second fixture has a single button and
 * covers what needs its own sequence: filters that claim input, several event systems, two
 * fingers, hover, tints and other screen sizes. Points are screen points unless a test injects
 * input directly, in which case Design converts them or the values are already design points.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Recorders.h"
#include "UiTest.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/CanvasGroup.h"
#include "engine/ugui/EventSystem.h"

namespace ugui_test {
namespace {

using engine::ugui::Button;
using engine::ugui::CanvasGroup;
using engine::ugui::EventSystem;
using engine::ugui::Image;

// A full-screen window taking presses and drags, a button in its middle, an icon without handlers,
// and an overlay on top (inactive until a case turns it on).
struct Scene {
    // These pointers let a case's setup change the scene before its gesture is played. They do not
    // own the objects.
    EventSystem* events = nullptr;
    GameObject* window = nullptr;
    DragRecorder* windowDrag = nullptr;
    Image* overlay = nullptr;
    CanvasGroup* overlayGroup = nullptr;
};

constexpr Vector2 ButtonPoint = Centre;
// The icon's offset from the centre, (-300, 500), added to (540, 960).
constexpr Vector2 IconPoint{240, 1460};
// Still over the full-screen window, but clear of the button and the icon.
constexpr Vector2 Outside{1000, 100};

enum class Phase { Down, Move, Up };
struct Step {
    Phase phase;
    Vector2 point;
};

struct RoutingCase {
    std::string name;
    // May be left empty when a case needs the scene as built.
    std::function<void(Scene&)> setup;
    std::vector<Step> gesture;
    // The complete journal: an extra or missing entry fails the case, and so does a different
    // order.
    Journal expected;
    friend void PrintTo(const RoutingCase& c, std::ostream* out) { *out << c.name; }
};

class RoutingTest : public UiTest, public ::testing::WithParamInterface<RoutingCase> {
protected:
    Scene Build() {
        Scene scene;
        scene.events = &MakeEventSystem();
        auto& canvas = MakeCanvas("Canvas");
        auto& window = MakeFullScreen("Window", canvas.transform());
        scene.window = &window.gameObject();
        window.gameObject().AddComponent<PressRecorder>(journal);
        // The window has the scene's one drag handler, so a drag that begins on the button or the
        // icon has to climb to it.
        scene.windowDrag = &window.gameObject().AddComponent<DragRecorder>(journal);
        auto& button = MakeImage("Button", window.transform(), {}, {200, 100});
        // This entry comes from the button's own click event and not from a recorder, so it also
        // shows that Button turned the press into a click. The press recorder on the same object
        // writes Down and Up.
        button.gameObject().AddComponent<Button>().onClick().AddListener([this] { journal.push_back("Button:Click"); });
        button.gameObject().AddComponent<PressRecorder>(journal);
        // Carries no handler but is still hit, so its presses go to the window.
        MakeImage("Icon", window.transform(), {-300, 500}, {100, 100});

        // Created after the window under the same canvas, so it lies on top and is hit first.
        // Anchors at opposite corners with no extra size stretch it over the canvas.
        GameObject& shield = GameObject::CreateWithRectTransform("Shield", &canvas.transform());
        Rect(shield).SetAnchorMin({0, 0});
        Rect(shield).SetAnchorMax({1, 1});
        Rect(shield).SetSizeDelta({0, 0});
        scene.overlayGroup = &shield.AddComponent<CanvasGroup>();
        // Fully transparent: it shows nothing, yet can still catch presses.
        scene.overlay = &MakeFullScreen("Overlay", shield.transform(), Color::Clear());
        shield.SetActive(false);
        return scene;
    }

    Journal journal;
};

TEST_P(RoutingTest, RoutesTheGesture) {
    const RoutingCase& c = GetParam();
    Scene scene = Build();
    // Calling an empty std::function throws, hence the check.
    if (c.setup) c.setup(scene);
    // A frame passes between setup and gesture, so the changes are in place when the first press
    // arrives.
    app.StepFrames(1);
    for (const Step& step : c.gesture) {
        if (step.phase == Phase::Down)
            Down(step.point);
        else if (step.phase == Phase::Move)
            Move(step.point);
        else
            Up(step.point);
    }
    EXPECT_EQ(journal, c.expected);
}

// Captures nothing and lives at namespace scope, so it can be a setup by itself or be called from
// within another one.
const auto ShowOverlay = [](Scene& scene) { scene.overlayGroup->gameObject().SetActive(true); };

// A slide of up to 10 pixels is still a click and 11 starts a drag. When the drag goes to a
// different object than the press, the press ends at once: Window:BeginDrag is followed by
// Button:Up, and no click comes. When one object takes both, its press lasts until the pointer is
// lifted, and Up comes before EndDrag. The two cases that disable the window's drag handler need
// this because their pointer travels far beyond 10 pixels and would otherwise start a drag.
INSTANTIATE_TEST_SUITE_P(
    Gestures, RoutingTest,
    ::testing::Values(
        RoutingCase{"PressOnAChildImageReachesItsParentsHandler",
                    {},
                    {{Phase::Down, IconPoint}, {Phase::Up, IconPoint}},
                    {"Window:Down", "Window:Up"}},
        RoutingCase{"ClickOverThePressTarget",
                    {},
                    {{Phase::Down, ButtonPoint}, {Phase::Up, ButtonPoint}},
                    {"Button:Down", "Button:Up", "Button:Click"}},
        RoutingCase{"UpAfterSlidingOffStillGoesToThePressTargetWithoutClick",
                    [](Scene& scene) { scene.windowDrag->SetEnabled(false); },
                    {{Phase::Down, ButtonPoint}, {Phase::Move, IconPoint}, {Phase::Up, IconPoint}},
                    {"Button:Down", "Button:Up"}},
        RoutingCase{"UpOverAnotherClickHandlerGivesNoClick",
                    [](Scene& scene) { scene.windowDrag->SetEnabled(false); },
                    {{Phase::Down, IconPoint}, {Phase::Up, ButtonPoint}},
                    {"Window:Down", "Window:Up"}},
        RoutingCase{"SlideOfTenPixelsStillClicks",
                    {},
                    {{Phase::Down, ButtonPoint}, {Phase::Move, ButtonPoint + Vector2{10, 0}},
                     {Phase::Up, ButtonPoint + Vector2{10, 0}}},
                    {"Button:Down", "Button:Up", "Button:Click"}},
        RoutingCase{"SlideOfElevenPixelsInADragWindowGivesNoClick",
                    {},
                    {{Phase::Down, ButtonPoint}, {Phase::Move, ButtonPoint + Vector2{11, 0}},
                     {Phase::Up, ButtonPoint + Vector2{11, 0}}},
                    {"Button:Down", "Window:BeginDrag", "Button:Up", "Window:Drag", "Window:EndDrag"}},
        RoutingCase{"SlideThatOnlyEndsFarAwayStartsTheDragAtTheUp",
                    {},
                    {{Phase::Down, ButtonPoint}, {Phase::Up, Outside}},
                    {"Button:Down", "Window:BeginDrag", "Button:Up", "Window:Drag", "Window:EndDrag"}},
        RoutingCase{"DragOfTheWindowItselfKeepsItsPress",
                    {},
                    {{Phase::Down, IconPoint}, {Phase::Move, IconPoint + Vector2{0, -50}},
                     {Phase::Move, IconPoint + Vector2{0, -80}}, {Phase::Up, IconPoint + Vector2{0, -80}}},
                    {"Window:Down", "Window:BeginDrag", "Window:Drag", "Window:Drag", "Window:Up", "Window:EndDrag"}},
        RoutingCase{"GroupThatDoesNotBlockRaycastsLetsThePressThrough",
                    [](Scene& scene) {
                        ShowOverlay(scene);
                        scene.overlayGroup->SetBlocksRaycasts(false);
                        // The recorder keeps a reference to this journal after the setup has
                        // returned, so it must be static. Its entries are not compared.
                        static Journal ignored;
                        // Gives the overlay a handler that would take the press if the overlay
                        // were hit, so the button's entries prove that the ray passed through.
                        scene.overlay->gameObject().AddComponent<PressRecorder>(ignored);
                    },
                    {{Phase::Down, ButtonPoint}, {Phase::Up, ButtonPoint}},
                    {"Button:Down", "Button:Up", "Button:Click"}},
        RoutingCase{"ClearFullScreenImageBlocks",
                    ShowOverlay,
                    {{Phase::Down, ButtonPoint}, {Phase::Up, ButtonPoint}},
                    {}},
        RoutingCase{"GroupAtAlphaZeroStillBlocks",
                    [](Scene& scene) {
                        ShowOverlay(scene);
                        // An opaque image makes sure that the group's alpha is the one thing
                        // hiding it.
                        scene.overlay->SetColor(Color::White());
                        scene.overlayGroup->SetAlpha(0);
                    },
                    {{Phase::Down, ButtonPoint}, {Phase::Up, ButtonPoint}},
                    {}},
        RoutingCase{"ImageThatIsNoRaycastTargetLetsThePressThrough",
                    [](Scene& scene) {
                        ShowOverlay(scene);
                        // The group still blocks raycasts here. It is the image that steps aside,
                        // and with no other graphic in the group the press reaches the button.
                        scene.overlay->SetRaycastTarget(false);
                    },
                    {{Phase::Down, ButtonPoint}, {Phase::Up, ButtonPoint}},
                    {"Button:Down", "Button:Up", "Button:Click"}},
        RoutingCase{"DisabledEventSystemSendsNothing",
                    [](Scene& scene) { scene.events->SetEnabled(false); },
                    {{Phase::Down, ButtonPoint}, {Phase::Up, ButtonPoint}},
                    {}},
        RoutingCase{"PressClaimedByTheToolkitNeverArrives",
                    [](Scene&) { EventSystem::SetPressTakenElsewhere([](const auto&) { return true; }); },
                    {{Phase::Down, ButtonPoint}, {Phase::Move, IconPoint}, {Phase::Up, ButtonPoint}},
                    {}},
        RoutingCase{"PressOnNothingGoesNowhere",
                    [](Scene& scene) { scene.window->SetActive(false); },
                    {{Phase::Down, ButtonPoint}, {Phase::Up, ButtonPoint}},
                    {}}),
    [](const auto& info) { return info.param.name; });

class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        events = &MakeEventSystem();
        auto& canvas = MakeCanvas("Canvas");
        button = &MakeImage("Button", canvas.transform(), {}, {200, 100});
        // Added first, so it runs before the listeners that single tests add later.
        button->gameObject().AddComponent<Button>().onClick().AddListener(
            [this] { journal.push_back("Button:Click"); });
        button->gameObject().AddComponent<PressRecorder>(journal);
    }

    EventSystem* events = nullptr;
    Image* button = nullptr;
    Journal journal;
};

TEST_F(EventSystemTest, PressBegunHereStaysHereWhenTheToolkitWouldClaimItsEnd) {
    Down(ButtonPoint);
    // Set after the press has begun. The claim is decided at the press, so the release still
    // reaches the button and completes the click.
    EventSystem::SetPressTakenElsewhere([](const auto&) { return true; });
    Up(ButtonPoint);
    EXPECT_EQ(journal, (Journal{"Button:Down", "Button:Up", "Button:Click"}));
}

TEST_F(EventSystemTest, FrameTakenByTheHostOverlayReachesNothing) {
    bool overlayShows = true;
    // The predicate reads the local by reference, so changing the variable below is enough to
    // release the input.
    ui.SetFrameTakenElsewhere([&overlayShows] { return overlayShows; });
    Tap(ButtonPoint);
    EXPECT_TRUE(journal.empty());
    overlayShows = false;
    Tap(ButtonPoint);
    EXPECT_EQ(journal.back(), "Button:Click");
}

TEST_F(EventSystemTest, ToolkitFilterSeesThePressInDesignPoints) {
    std::vector<Vector2> asked;
    EventSystem::SetPressTakenElsewhere([&asked](const engine::input::PointerEvent& press) {
        asked.push_back(press.position);
        // Declines the press, so it must go on to the button as usual.
        return false;
    });
    Tap(ButtonPoint);
    // One question for a whole tap: the release is not put to the filter.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Design(ButtonPoint));
    EXPECT_EQ(journal.back(), "Button:Click");
}

TEST_F(EventSystemTest, CurrentIsTheOneEnabledLast) {
    EXPECT_EQ(EventSystem::current(), events);
    auto& second = MakeEventSystem();
    EXPECT_EQ(EventSystem::current(), &second);
    // Disabling the current system hands the role back to the one enabled before it.
    second.SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), events);
    events->SetEnabled(false);
    // Enabling again counts as the latest, even though the object is not new.
    second.SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), &second);
}

TEST_F(EventSystemTest, TwoFingersArePressedAndReleasedApart) {
    // Takes the button's parent, so the new image is a sibling 500 above it and the two do not
    // overlap.
    auto& other = MakeImage("Other", button->transform().parent()->gameObject().transform(), {0, 500}, {200, 100});
    other.gameObject().AddComponent<PressRecorder>(journal);
    app.Input().InjectPointerDown(Design(ButtonPoint), 1);
    app.Input().InjectPointerDown(Design(Centre + Vector2{0, 500}), 2);
    app.StepFrames(1);
    // Lifted in the opposite order to the presses: each Up must go to the object pressed by the
    // same pointer id. Other has no Button, so it gets no click.
    app.Input().InjectPointerUp(Design(Centre + Vector2{0, 500}), 2);
    app.Input().InjectPointerUp(Design(ButtonPoint), 1);
    app.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"Button:Down", "Other:Down", "Other:Up", "Button:Up", "Button:Click"}));
}

TEST_F(EventSystemTest, HandlerThatThrowsIsLoggedAndTheRestGoOn) {
    // Sits between two working listeners: the one from SetUp has already run, and the one added
    // next must still be called after the exception.
    button->gameObject().GetComponent<Button>()->onClick().AddListener([] { throw std::runtime_error("boom"); });
    button->gameObject().GetComponent<Button>()->onClick().AddListener([this] { journal.push_back("after"); });
    Tap(ButtonPoint);
    EXPECT_TRUE(app.Logs().Contains(engine::core::LogLevel::Error, "boom"));
    EXPECT_EQ(journal.back(), "after");
}

TEST_F(EventSystemTest, EnterAndExitFollowTheMouse) {
    auto& inner = MakeImage("Inner", button->transform(), {}, {50, 50});
    button->gameObject().AddComponent<HoverRecorder>(journal);
    inner.gameObject().AddComponent<HoverRecorder>(journal);
    app.StepFrames(1);
    const auto hover = [this](Vector2 point) {
        app.Input().InjectPointerMove(Design(point));
        app.StepFrames(1);
    };
    // Inner covers 25 pixels around the centre and the button 100 to each side, so an offset of 80
    // is over the button alone.
    hover(ButtonPoint + Vector2{80, 0});
    hover(ButtonPoint);
    hover(ButtonPoint + Vector2{80, 0});
    hover(Outside);
    // Moving onto Inner gives no Button:Exit, because a child counts as part of its parent. The
    // button is left only when the pointer is outside both.
    EXPECT_EQ(journal, (Journal{"Button:Enter", "Inner:Enter", "Inner:Exit", "Button:Exit"}));
}

TEST_F(EventSystemTest, ButtonShowsItsPressedTintWhileHeldOverIt) {
    auto& control = *button->gameObject().GetComponent<Button>();
    control.SetTargetGraphic(button);
    EXPECT_EQ(button->stateTint(), control.colors().normalColor);
    Down(ButtonPoint);
    EXPECT_EQ(button->stateTint(), control.colors().pressedColor);
    Up(ButtonPoint);
    EXPECT_EQ(button->stateTint(), control.colors().normalColor);
    // The tint changes at once, without a pointer event.
    control.SetInteractable(false);
    EXPECT_EQ(button->stateTint(), control.colors().disabledColor);
    Tap(ButtonPoint);
    // The second tap still reaches the press recorder, but the button that cannot be interacted
    // with sends no click.
    EXPECT_EQ(journal, (Journal{"Button:Down", "Button:Up", "Button:Click", "Button:Down", "Button:Up"}));
}

TEST_F(EventSystemTest, InputPointsBecomeScreenPointsOnAnyScreenSize) {
    engine::ugui::Screen::SetSize(540, 960);
    app.StepFrames(1);
    // The canvas is scaled by half: the 200 x 100 button covers screen x 220..320, design x 440..640.
    app.Tap({700, 960});
    EXPECT_TRUE(journal.empty());
    // Design x 600 is screen x 300 at half scale, inside the button, while 700 becomes 350 and
    // misses.
    app.Tap({600, 960});
    EXPECT_EQ(journal, (Journal{"Button:Down", "Button:Up", "Button:Click"}));
}

TEST_F(EventSystemTest, DragCarriesPositionsAndDeltasInScreenPoints) {
    auto& recorder = button->gameObject().AddComponent<DragRecorder>(journal);
    Down(ButtonPoint);
    Move(ButtonPoint + Vector2{30, -20});
    // The first drag event carries the whole way from the press, including the part that was
    // needed to pass the drag threshold.
    EXPECT_EQ(recorder.lastDelta, (Vector2{30, -20}));
    Move(ButtonPoint + Vector2{35, -20});
    // Measured from the previous position: 35 - 30 = 5 across and nothing down.
    EXPECT_EQ(recorder.lastDelta, (Vector2{5, 0}));
    Up(ButtonPoint + Vector2{35, -20});
    EXPECT_EQ(button->gameObject().GetComponent<PressRecorder>()->lastPress, ButtonPoint);
}

}  // namespace
}  // namespace ugui_test
