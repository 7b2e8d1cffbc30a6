/*
 * Tests the click wiring that joins a window button's handler with a shared sound action and holds
 * both back while the pointer is over a toolkit object. The fixture puts a button and a toolkit
 * screen in the same headless app, and callbacks write their names to a journal, so a test can
 * check both what ran and in which order. The sound action is static, so it outlasts a single test
 * unless it is reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ButtonExtension.h"
#include "engine/toolkit/Component.h"
#include "engine/toolkit/Graph.h"
#include "engine/toolkit/Root.h"
#include "engine/ugui/Button.h"
#include "tests/ugui/UiTest.h"

namespace {

using engine::core::Vector2;

// A window button in the middle of the screen, and a toolkit screen holding one box at the top left
// (design points 100 to 200), as a home screen opened over the board would.
class ButtonExtensionTest : public ugui_test::UiTest {
protected:
    ButtonExtensionTest() : root(std::make_unique<engine::toolkit::Root>()) {
        engine::ugui::Canvas& canvas = MakeCanvas("Canvas");
        button =
            &MakeImage("Button", canvas.transform(), {}, {200, 100}).gameObject().AddComponent<engine::ugui::Button>();
        MakeEventSystem();
        auto screen = std::make_unique<engine::toolkit::Component>();
        screen->SetSize(1080, 1920);
        // Touches pass through where the screen shows nothing.
        screen->SetOpaque(false);
        auto box = std::make_unique<engine::toolkit::Graph>();
        box->SetPosition(100, 100);
        box->SetSize(100, 100);
        screen->AddChild(std::move(box));
        root->AddChild(std::move(screen));
    }
    ~ButtonExtensionTest() override {
        // The stored action captures this fixture through Note, so leaving it set would let a
        // later test call into a destroyed object.
        ButtonExtension::onClickSoundAction = nullptr;
        root.reset();
    }

    void PointerAt(Vector2 design) {
        app.Input().InjectPointerMove(design);
        // The frame lets the injected move be processed before a test asks what lies under the
        // pointer.
        app.StepFrames(1);
    }
    // The callback writes to this fixture's journal, so it must not outlive the fixture.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }

    std::unique_ptr<engine::toolkit::Root> root;
    engine::ugui::Button* button = nullptr;
    ugui_test::Journal journal;
};

}  // namespace

TEST_F(ButtonExtensionTest, AClickRunsTheHandlerThenTheSoundAction) {
    ButtonExtension::onClickSoundAction = Note("sound");
    ButtonExtension::AddListener(button, Note("click"));
    Tap(ugui_test::Centre);
    EXPECT_EQ(journal, (ugui_test::Journal{"click", "sound"}));
}

TEST_F(ButtonExtensionTest, NothingRunsWhileThePointerIsOverAToolkitObject) {
    ButtonExtension::onClickSoundAction = Note("sound");
    ButtonExtension::AddListener(button, Note("click"));
    // Inside the box, which spans 100 to 200 on both axes.
    PointerAt({150, 150});
    ASSERT_TRUE(root->IsPointerOverObject());
    // Invoked directly and not tapped, so the click reaches the listener wherever the pointer is,
    // and an empty journal shows that the listener itself held back.
    button->onClick().Invoke();
    EXPECT_TRUE(journal.empty());

    // Still within the 1080 by 1920 screen but outside the box; the screen is not opaque, so it
    // does not count as an object under the pointer.
    PointerAt({900, 900});
    button->onClick().Invoke();
    EXPECT_EQ(journal, (ugui_test::Journal{"click", "sound"}));
}

// The first listener is wired with no sound set and stays silent. The second keeps "sound", and
// the later change to "other sound" reaches neither, so one tap gives early, late, sound.
TEST_F(ButtonExtensionTest, TheSoundActionIsTakenWhenTheListenerIsWired) {
    ButtonExtension::AddListener(button, Note("early"));
    ButtonExtension::onClickSoundAction = Note("sound");
    ButtonExtension::AddListener(button, Note("late"));
    ButtonExtension::onClickSoundAction = Note("other sound");
    Tap(ugui_test::Centre);
    EXPECT_EQ(journal, (ugui_test::Journal{"early", "late", "sound"}));
}

TEST_F(ButtonExtensionTest, AnAbsentHandlerDoesNothingAndAnAbsentButtonIsAnError) {
    ButtonExtension::onClickSoundAction = Note("sound");
    // Without a handler the sound is left out as well, although a sound action is set.
    ButtonExtension::AddListener(button, nullptr);
    Tap(ugui_test::Centre);
    EXPECT_TRUE(journal.empty());

    ButtonExtension::AddListener(nullptr, Note("click"));
    EXPECT_TRUE(app.Logs().Contains(engine::core::LogLevel::Error, "no button"));
}
