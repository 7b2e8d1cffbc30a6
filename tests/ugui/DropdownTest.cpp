/*
 * Drives a dropdown with simulated taps and direct calls, and checks its value, its caption, its
 * open state and the change events. The fixture builds the control anew for each test and collects
 * the events in a journal, so a test can tell a silent change from a reported one. Tap points are
 * worked out from the control's centre, with y growing upwards.
 */
#include "engine/ugui/Dropdown.h"

#include <gtest/gtest.h>

#include <string>

#include "UiTest.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/Text.h"

namespace ugui_test {
namespace {

using engine::ugui::Button;
using engine::ugui::Dropdown;
using engine::ugui::Text;

// A 300 x 80 dropdown of four directions with a caption; every value change is written as its number.
class DropdownTest : public UiTest {
protected:
    void SetUp() override {
        MakeEventSystem();
        canvas = &MakeCanvas("Canvas");
        Build({0, 200});
    }

    // Can be called again to place a new control; the pointers and the centre then refer to the
    // new one, while the journal carries on.
    void Build(Vector2 at) {
        auto& background = MakeImage("Direction", canvas->transform(), at, {300, 80});
        center = Centre + at;
        caption = &GameObject::CreateWithRectTransform("Caption", &background.transform()).AddComponent<Text>();
        dropdown = &background.gameObject().AddComponent<Dropdown>();
        dropdown->SetTargetGraphic(&background);
        dropdown->SetCaptionText(caption);
        dropdown->AddOptions({"Up", "Down", "Left", "Right"});
        // Attached last, so the journal holds only what happens after the control is built.
        dropdown->onValueChanged().AddListener([this](int value) { journal.push_back(std::to_string(value)); });
    }

    // The centre of option `index` in a list that opened below the control.
    Vector2 OptionBelow(int index) const { return center - Vector2{0, 40.0f + 40 + 80.0f * static_cast<float>(index)}; }

    engine::ugui::Canvas* canvas = nullptr;
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    Vector2 center;
    Journal journal;
};

TEST_F(DropdownTest, SettersFireOnlyOnAChangeAndClamp) {
    EXPECT_EQ(caption->text(), "Up");
    dropdown->SetValue(2);
    dropdown->SetValue(2);
    EXPECT_EQ(caption->text(), "Left");
    dropdown->SetValueWithoutNotify(3);
    EXPECT_EQ(caption->text(), "Right");
    dropdown->SetValue(10);
    EXPECT_EQ(dropdown->value(), 3);
    dropdown->SetValue(-5);
    EXPECT_EQ(dropdown->value(), 0);
    // Only two of the five calls are reported. The repeated 2 changes nothing, the silent setter
    // skips the event, and 10 is clamped to 3, which is already the value.
    EXPECT_EQ(journal, (Journal{"2", "0"}));
}

TEST_F(DropdownTest, OptionsWithoutTheValueLeaveTheCaptionEmpty) {
    dropdown->SetValue(3);
    dropdown->ClearOptions();
    EXPECT_EQ(caption->text(), "");
    dropdown->AddOptions({"Only"});
    dropdown->SetValue(3);
    // The only valid index is 0, so 3 is clamped down to it and the caption finds its option
    // again.
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "Only");
}

TEST_F(DropdownTest, PressOpensTheListAndAPressOnAnOptionPicksIt) {
    Tap(center);
    ASSERT_TRUE(dropdown->IsExpanded());
    // The third option's centre is 40 + 40 + 2 * 80 = 240 below the control's centre.
    Tap(OptionBelow(2));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text(), "Left");
    EXPECT_EQ(journal, (Journal{"2"}));
    // The control counts as closed at once, but its list and blocker objects are given one more
    // frame before they must be gone.
    app.StepFrames(1);
    EXPECT_EQ(dropdown->transform().Find("Dropdown List"), nullptr);
    EXPECT_EQ(canvas->transform().Find("Blocker"), nullptr);
}

TEST_F(DropdownTest, PickingTheChosenOptionAgainFiresNothing) {
    Tap(center);
    Tap(OptionBelow(0));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(journal.empty());
}

TEST_F(DropdownTest, PressElsewhereClosesTheListAndReachesNothingBeneath) {
    auto& other = MakeImage("Other", canvas->transform(), {-300, -600}, {200, 100});
    bool clicked = false;
    other.gameObject().AddComponent<Button>().onClick().AddListener([&clicked] { clicked = true; });
    Tap(center);
    // The button lies outside the list, which is as wide as the control, yet this press only
    // closes the list. The same press further down, with the list gone, reaches the button.
    Tap(Centre + Vector2{-300, -600});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(journal.empty());
    Tap(Centre + Vector2{-300, -600});
    EXPECT_TRUE(clicked);
}

TEST_F(DropdownTest, ListOpensAboveWhenThereIsNoRoomBelow) {
    // The old control is removed at once, so that only the new one can take the taps.
    engine::core::Object::DestroyImmediate(dropdown->gameObject());
    Build({0, -900});
    Tap(center);
    ASSERT_TRUE(dropdown->IsExpanded());
    // Four 80-high options stacked upwards from the control's top edge; the first is the highest.
    Tap(center + Vector2{0, 40 + 320 - 40 - 80});
    // The control's bottom edge is 20 above the screen's, too little for 320 of options, so they
    // span 40 to 360 above its centre. The press at 240 hits the second from the top.
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(journal, (Journal{"1"}));
}

TEST_F(DropdownTest, NotInteractableOrEmptyDoesNotOpen) {
    dropdown->SetInteractable(false);
    Tap(center);
    EXPECT_FALSE(dropdown->IsExpanded());
    // Made interactable again first, so that the missing options are the only reason left to stay
    // closed.
    dropdown->SetInteractable(true);
    dropdown->ClearOptions();
    Tap(center);
    EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, DisablingTheControlClosesItsList) {
    Tap(center);
    dropdown->SetEnabled(false);
    EXPECT_FALSE(dropdown->IsExpanded());
}

}  // namespace
}  // namespace ugui_test
