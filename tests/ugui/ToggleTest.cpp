/*
 * Drives toggles that share a group, through setters and injected taps, and checks that the group
 * lets go of its last active toggle only when switching off is allowed. The fixture wires an event
 * system, a canvas, the group and the toggles, and listeners write each notified change to a
 * journal, so tests can check order as well as state. The group turns a toggle on at its first
 * frame if none is on, so what a test sets before it first steps or taps matters.
 */
#include "engine/ugui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/ugui/CanvasGroup.h"
#include "engine/ugui/ToggleGroup.h"

namespace ugui_test {
namespace {

using engine::ugui::CanvasGroup;
using engine::ugui::Toggle;
using engine::ugui::ToggleGroup;

// Three toggles side by side in one group; every change is written as "<name>:on" or "<name>:off".
class ToggleTest : public UiTest {
protected:
    void SetUp() override {
        MakeEventSystem();
        auto& canvas = MakeCanvas("Canvas");
        group = &canvas.gameObject().AddComponent<ToggleGroup>();
        for (const char* name : {"A", "B", "C"}) {
            // The list grows by one on each pass, so x is -300, 0 and 300, the same offsets
            // PointOf gives for 0, 1 and 2.
            const float x = -300.0f + 300.0f * static_cast<float>(toggles.size());
            auto& background = MakeImage(name, canvas.transform(), {x, 0}, {200, 100});
            auto& mark = MakeImage(std::string(name) + "Mark", background.transform(), {}, {40, 40});
            auto& toggle = background.gameObject().AddComponent<Toggle>();
            toggle.SetTargetGraphic(&background);
            toggle.SetGraphic(&mark);
            toggle.SetGroup(group);
            // The name is a pointer to a string literal, so the captured copy stays valid after
            // the loop.
            toggle.onValueChanged().AddListener(
                [this, name](bool on) { journal.push_back(std::string(name) + (on ? ":on" : ":off")); });
            toggles.push_back(&toggle);
        }
    }

    static Vector2 PointOf(int index) { return Centre + Vector2{-300.0f + 300.0f * static_cast<float>(index), 0}; }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const Toggle* toggle : toggles) states.push_back(toggle->isOn());
        return states;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    Journal journal;
};

TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOffFirst) {
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    Tap(PointOf(2));
    // The toggle going off notifies before the one coming on: turning B on gives A:off, then B:on.
    EXPECT_EQ(journal, (Journal{"A:on", "A:off", "B:on", "B:off", "C:on"}));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The other toggles already read the new state while they turn off.
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
}

TEST_F(ToggleTest, PressOnTheToggleThatIsOnChangesNothing) {
    toggles[1]->SetIsOn(true);
    journal.clear();
    Tap(PointOf(1));
    // Turning it off from code is refused too while the group does not allow switching off.
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

TEST_F(ToggleTest, SettersFireOnlyOnAChange) {
    toggles[0]->SetIsOn(true);
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(journal, (Journal{"A:on"}));
    // The silent setter keeps the group's rule, silently too.
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

TEST_F(ToggleTest, WithSwitchOffThePressedToggleTurnsOff) {
    // Set before the first frame; otherwise the group would turn A on by itself and the first tap
    // would turn it off.
    group->SetAllowSwitchOff(true);
    Tap(PointOf(0));
    Tap(PointOf(0));
    EXPECT_EQ(journal, (Journal{"A:on", "A:off"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, GroupWithoutSwitchOffTurnsTheFirstOnAtStart) {
    app.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"A:on"}));
    // This call empties the group even though switching off is not allowed.
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, MarkShowsWhileOn) {
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(toggles[1]->graphic()->stateTint().a, 1);
    EXPECT_EQ(toggles[0]->graphic()->stateTint().a, 0);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(toggles[1]->graphic()->stateTint().a, 0);
}

TEST_F(ToggleTest, NotInteractableItselfOrThroughItsGroupIgnoresPresses) {
    // Keeps the group from turning a toggle on at its start, which would write to the journal.
    group->SetAllowSwitchOff(true);
    toggles[0]->SetInteractable(false);
    Tap(PointOf(0));
    auto& canvasGroup = toggles[1]->gameObject().AddComponent<CanvasGroup>();
    canvasGroup.SetInteractable(false);
    Tap(PointOf(1));
    EXPECT_TRUE(journal.empty());
    // A disabled control shows its disabled colour.
    app.StepFrames(1);
    EXPECT_EQ(toggles[1]->targetGraphic()->stateTint(), toggles[1]->colors().disabledColor);
}

TEST_F(ToggleTest, ToggleOutsideAGroupFlipsBothWays) {
    toggles[0]->SetGroup(nullptr);
    // A left the group before this first frame, so B is now the first toggle and the one turned
    // on.
    app.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"B:on"}));
    journal.clear();
    Tap(PointOf(0));
    Tap(PointOf(0));
    EXPECT_EQ(journal, (Journal{"A:on", "A:off"}));
    EXPECT_EQ(group->Toggles().size(), 2u);
}

}  // namespace
}  // namespace ugui_test
