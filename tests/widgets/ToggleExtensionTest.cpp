/*
 * Tests two components that react to a toggle on their own object: one shows or hides a target,
 * the other switches a label between two colours. Build wires both to one toggle, and the tests
 * compare the targets with the toggle's state after the first frame and after later changes. The
 * parameter is the starting state, so each of these tests runs from on and from off.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ToggleGameobjectVisible.h"
#include "app/ToggleTextColor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ugui/Text.h"
#include "engine/ugui/Toggle.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::Color;
using engine::core::GameObject;

const Color on{0.2f, 0.8f, 0.2f, 1};
const Color off{0.5f, 0.5f, 0.5f, 1};

// A toggle with both reactions on its object: one shows a target, one colours a label.
class ToggleExtensionTest : public ::testing::TestWithParam<bool> {
protected:
    void Build(bool startsOn) {
        target = &GameObject::Create("Target");
        // Starts opposite to the toggle, so the first-frame check cannot pass unless the component
        // acts.
        target->SetActive(!startsOn);
        label = &GameObject::CreateWithRectTransform("Label").AddComponent<engine::ugui::Text>();
        // White is neither of the two colours, for the same reason.
        label->SetColor(Color::White());
        GameObject& object = GameObject::CreateWithRectTransform("Toggle");
        toggle = &object.AddComponent<engine::ugui::Toggle>();
        // Sets the starting state without raising a change, so the reactions must read it for
        // themselves on the first frame.
        toggle->SetIsOnWithoutNotify(startsOn);
        object.AddComponent<ToggleGameobjectVisible>().gaTarget = target;
        auto& colour = object.AddComponent<ToggleTextColor>();
        colour.txtTarget = label;
        colour.colorOn = on;
        colour.colorOff = off;
    }

    support::HeadlessApp app;
    GameObject* target = nullptr;
    engine::ugui::Text* label = nullptr;
    engine::ugui::Toggle* toggle = nullptr;
};

}  // namespace

TEST_P(ToggleExtensionTest, TheTargetsMatchTheToggleAfterTheFirstFrame) {
    const bool startsOn = GetParam();
    Build(startsOn);
    app.StepFrames(1);
    EXPECT_EQ(target->activeSelf(), startsOn);
    EXPECT_EQ(label->color(), startsOn ? on : off);
}

TEST_P(ToggleExtensionTest, TheTargetsFollowEveryChange) {
    const bool startsOn = GetParam();
    Build(startsOn);
    app.StepFrames(1);
    toggle->SetIsOn(!startsOn);
    // No frame is stepped after SetIsOn, so the change has to reach both targets within the call.
    EXPECT_EQ(target->activeSelf(), !startsOn);
    EXPECT_EQ(label->color(), startsOn ? off : on);
    // Switching back shows that the reactions work in both directions and more than once.
    toggle->SetIsOn(startsOn);
    EXPECT_EQ(target->activeSelf(), startsOn);
    EXPECT_EQ(label->color(), startsOn ? on : off);
}

INSTANTIATE_TEST_SUITE_P(Start, ToggleExtensionTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

// The error is expected once a frame has run, and the target must stay active, as it was created.
TEST(ToggleExtensionAloneTest, AnObjectWithoutAToggleIsAnError) {
    support::HeadlessApp app;
    GameObject& target = GameObject::Create("Target");
    GameObject::Create("NoToggle").AddComponent<ToggleGameobjectVisible>().gaTarget = &target;
    app.StepFrames(1);
    EXPECT_TRUE(app.Logs().Contains(engine::core::LogLevel::Error, "has no toggle"));
    EXPECT_TRUE(target.activeSelf());
}
