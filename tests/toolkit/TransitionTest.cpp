/*
 * Plays timelines described in JSON and checks, frame by frame, what they do to the elements of a
 * component. The fixture builds the component once per test; a test fetches a transition by name,
 * plays it, steps the app and reads the box, the clip or the inner component. A frame lasts 1/30
 * s, so the 0.6 s fade takes 18 frames. Callbacks note the frame they ran in, counted from the
 * moment Played was called. Except for autoplay, transitions run without the component being under
 * the root.
 */
#include "engine/toolkit/Transition.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/toolkit/Component.h"
#include "engine/toolkit/MovieClip.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::Time;
using engine::core::Vector2;
using engine::toolkit::Component;
using engine::toolkit::Element;
using engine::toolkit::Package;
using engine::toolkit::Transition;

// The package the fixture loads. An item with a duration moves from one value to another, while an
// item with only a value applies at its time. The item in "Grow" names no target and so acts on
// the component that owns the transition. The tests depend on these times: changing one moves the
// expected frame numbers.
const char* const Timelines = R"({"name": "T", "id": "trns0001", "items": [
  {"id": "s1", "name": "Screen", "type": "component", "width": 1080, "height": 1920,
   "children": [{"name": "box", "kind": "graph", "width": 100, "height": 100},
                {"name": "inner", "kind": "component", "src": "Inner"},
                {"name": "clip", "kind": "movieclip", "src": "Clip", "playing": false}],
   "transitions": [
     {"name": "Fade", "labels": [{"name": "Quarter", "time": 0.25}],
      "items": [{"time": 0, "target": "box", "property": "alpha", "duration": 0.6, "ease": "OutQuad",
                 "from": 0, "to": 1}]},
     {"name": "Steps", "items": [
       {"time": 0, "target": "box", "property": "visible", "value": false},
       {"time": 0.2, "target": "box", "property": "visible", "value": true},
       {"time": 0.1, "target": "box", "property": "position", "duration": 0.2, "ease": "Linear",
        "from": [0, 0], "to": [100, 0]},
       {"time": 0.3, "target": "clip", "property": "animation", "value": {"playing": true, "frame": 1}}]},
     {"name": "Auto", "autoplay": true, "times": 2,
      "items": [{"time": 0, "target": "box", "property": "rotation", "duration": 0.1, "ease": "Linear",
                 "from": 0, "to": 90}]},
     {"name": "Outer", "labels": [{"name": "End", "time": 0.5}],
      "items": [{"time": 0, "target": "inner", "property": "transition", "value": {"name": "Grow"}}]}
   ]},
  {"id": "m1", "name": "Clip", "type": "movieclip", "width": 10, "height": 10, "frames": ["f0.svg", "f1.svg"]},
  {"id": "i1", "name": "Inner", "type": "component", "width": 10, "height": 10,
   "transitions": [{"name": "Grow", "items": [{"time": 0, "property": "scale", "duration": 0.2, "ease": "Linear",
                                              "from": [1, 1], "to": [2, 2]}]}]}
]})";

class TransitionTest : public toolkit_test::ToolkitTest {
protected:
    // The blobs must include both frame images, since the clip in the description refers to them
    // by name. Nothing is added to the root here, so "Auto" stays idle until a test does that.
    TransitionTest() {
        const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)";
        AddJson(Timelines, {{"f0.svg", square}, {"f1.svg", square}});
        object = Package::CreateObject("T", "Screen");
        screen = &object->As<Component>();
        box = screen->GetChild("box");
    }

    // Frames stepped since the transition was played; the frame a callback ran in.
    int FramesSince() const { return Time::frameCount() - playedAt; }
    // Call it straight after Play or PlayReverse, before any frame is stepped, or FramesSince
    // counts from an earlier start.
    void Played() { playedAt = Time::frameCount(); }

    // Owns the tree that screen and box point into. A test may move it to the root; both pointers
    // stay good, because the element itself does not move.
    std::unique_ptr<Element> object;
    Component* screen = nullptr;
    Element* box = nullptr;
    int playedAt = 0;
};

TEST_F(TransitionTest, AFadeRunsOnFramesAndCompletesOnTheFrameThatReachesItsEnd) {
    Transition& fade = *screen->GetTransition("Fade");
    std::vector<int> completions;
    fade.Play([&] { completions.push_back(FramesSince()); });
    Played();
    // Shown at its start at once, but never completed inside Play.
    EXPECT_FLOAT_EQ(box->alpha(), 0);
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(fade.playing());
    // Nine frames are 0.3 s, half the fade: out-quad gives 1 - 0.5 x 0.5 = 0.75. Frame 17 is still
    // short of the end and frame 18 reaches it.
    app.StepFrames(9);
    EXPECT_NEAR(box->alpha(), 0.75f, 1e-4);
    app.StepFrames(8);
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(fade.playing());
    app.StepFrames(1);
    EXPECT_EQ(completions, std::vector<int>{18});
    EXPECT_FLOAT_EQ(box->alpha(), 1);
    EXPECT_FALSE(fade.playing());
    app.StepFrames(5);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(TransitionTest, AHookFiresOnceWhenTheTimelinePassesItsLabel) {
    Transition& fade = *screen->GetTransition("Fade");
    std::vector<int> hooks;
    fade.SetHook("Quarter", [&] { hooks.push_back(FramesSince()); });
    fade.Play();
    Played();
    app.StepFrames(20);
    // The label at 0.25 s falls at frame 7.5, so the hook runs on frame 8, the first frame past
    // it.
    EXPECT_EQ(hooks, std::vector<int>{8});

    // Backwards the label is passed at 0.6 - 0.25 s.
    hooks.clear();
    fade.PlayReverse();
    Played();
    app.StepFrames(20);
    // 0.35 s is 10.5 frames, hence frame 11. The hook was set once and is still there after the
    // first run ended.
    EXPECT_EQ(hooks, std::vector<int>{11});

    // An empty function removes the hook, so the count stays at the one entry left by the backward
    // run.
    fade.SetHook("Quarter", {});
    fade.Play();
    app.StepFrames(20);
    EXPECT_EQ(hooks.size(), 1u);
    fade.SetHook("NoSuchLabel", [] {});
    EXPECT_TRUE(app.Logs().Contains(engine::core::LogLevel::Warning, "no label \"NoSuchLabel\""));
}

TEST_F(TransitionTest, PlayingBackwardsStartsFromTheEnd) {
    Transition& fade = *screen->GetTransition("Fade");
    int completions = 0;
    fade.PlayReverse([&] { ++completions; });
    EXPECT_FLOAT_EQ(box->alpha(), 1);
    app.StepFrames(6);
    // 0.4 s of 0.6 remain: out-quad of 2/3.
    EXPECT_NEAR(box->alpha(), 1 - (1.0f / 3) * (1.0f / 3), 1e-4);
    app.StepFrames(12);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(box->alpha(), 0);
}

TEST_F(TransitionTest, InstantItemsApplyAtTheirTimesAndRevertBackwards) {
    Transition& steps = *screen->GetTransition("Steps");
    auto& clip = screen->GetChild("clip")->As<engine::toolkit::MovieClip>();
    steps.Play();
    EXPECT_FALSE(box->visible());
    app.StepFrames(3);  // 0.1 s
    EXPECT_FALSE(box->visible());
    EXPECT_NEAR(box->x(), 0, 1e-3);
    app.StepFrames(3);  // 0.2 s
    EXPECT_TRUE(box->visible());
    EXPECT_NEAR(box->x(), 50, 1e-3);
    EXPECT_FALSE(clip.playing());
    app.StepFrames(3);  // 0.3 s
    EXPECT_NEAR(box->x(), 100, 1e-3);
    EXPECT_TRUE(clip.playing());
    EXPECT_EQ(clip.frame(), 1);
    EXPECT_FALSE(steps.playing());

    steps.PlayReverse();
    EXPECT_TRUE(box->visible());
    // Undoing an instant item brings back the value set before it on the timeline, here the false
    // from time 0. The position is a third of the way: (0.1667 - 0.1) / 0.2.
    app.StepFrames(4);  // back at 0.1666 s: the item at 0.2 s is undone
    EXPECT_FALSE(box->visible());
    EXPECT_NEAR(box->x(), 100.0f / 3, 1e-2);
}

TEST_F(TransitionTest, StopJumpsToTheEndAndRunsTheCompletionOnlyWhenAsked) {
    Transition& fade = *screen->GetTransition("Fade");
    int completions = 0;
    fade.Play([&] { ++completions; });
    app.StepFrames(3);
    // Without arguments, Stop moves the targets to their end values and drops the completion.
    fade.Stop();
    EXPECT_FALSE(fade.playing());
    EXPECT_FLOAT_EQ(box->alpha(), 1);
    EXPECT_EQ(completions, 0);

    fade.Play([&] { ++completions; });
    app.StepFrames(3);
    const float midway = box->alpha();
    // The first argument is whether to jump to the end, the second whether to run the completion.
    // The alpha stays where frame 3 left it, about 0.31, and later frames must not move it or
    // complete again.
    fade.Stop(false, true);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(box->alpha(), midway);
    app.StepFrames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(box->alpha(), midway);
}

TEST_F(TransitionTest, PlayingAgainRestartsWithoutTheEarlierCompletion) {
    Transition& fade = *screen->GetTransition("Fade");
    int first = 0, second = 0;
    fade.Play([&] { ++first; });
    app.StepFrames(10);
    // Playing again replaces the first callback and starts from time 0, so the second run needs
    // its full 18 frames whatever the first had covered.
    fade.Play([&] { ++second; });
    Played();
    EXPECT_FLOAT_EQ(box->alpha(), 0);
    app.StepFrames(17);
    EXPECT_EQ(second, 0);
    app.StepFrames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TransitionTest, TimesAndDelay) {
    Transition& fade = *screen->GetTransition("Fade");
    int completions = 0;
    // Two runs after a 0.1 s delay: 3 frames of waiting, then 18 per run, 39 in all. At frame 21
    // the first run is over without a completion, which belongs to the last run only; the 40 steps
    // leave one frame to spare.
    fade.Play(2, 0.1f, [&] { ++completions; });
    app.StepFrames(3);
    EXPECT_FLOAT_EQ(box->alpha(), 0);
    app.StepFrames(18);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(fade.playing());
    app.StepFrames(19);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionTest, AutoplayRunsWhileTheComponentIsUnderTheRoot) {
    Transition& autoplay = *screen->GetTransition("Auto");
    EXPECT_TRUE(autoplay.autoplay());
    EXPECT_FALSE(autoplay.playing());
    auto& shown = root->AddChild(std::move(object));
    EXPECT_TRUE(autoplay.playing());
    // Two of the three frames in a run turn the box by two thirds of 90 degrees.
    app.StepFrames(2);
    EXPECT_NEAR(box->rotation(), 60, 1e-3);
    app.StepFrames(1);
    EXPECT_TRUE(autoplay.playing());  // it plays twice
    app.StepFrames(3);
    EXPECT_FALSE(autoplay.playing());
    EXPECT_NEAR(box->rotation(), 90, 1e-3);

    // Starts it again by hand with no frame stepped in between, so only the removal can have ended
    // it. RemoveChild hands the ownership back to object.
    autoplay.Play(-1, 0);
    object = root->RemoveChild(shown);
    EXPECT_FALSE(autoplay.playing());
}

TEST_F(TransitionTest, DisposingTheComponentMidPlayEndsItSilently) {
    Transition& fade = *screen->GetTransition("Fade");
    int completions = 0, hooks = 0;
    fade.SetHook("Quarter", [&] { ++hooks; });
    fade.Play([&] { ++completions; });
    auto& shown = root->AddChild(std::move(object));
    // Stops at 0.1 s, before the label at 0.25 s and the end at 0.6 s. The 30 frames after Dispose
    // would pass both, so a timeline still running would show in the counts. The fade reference
    // must not be used after Dispose.
    app.StepFrames(3);
    shown.Dispose();
    app.StepFrames(30);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(hooks, 0);
}

TEST_F(TransitionTest, ANestedTransitionPlaysWithItsParent) {
    Transition& outer = *screen->GetTransition("Outer");
    auto& inner = screen->GetChild("inner")->As<Component>();
    outer.Play();
    // Half of the 0.2 s growth from 1 to 2 gives 1.5. Stopping the outer transition also stops the
    // nested one and takes it to its end value, 2.
    app.StepFrames(3);
    EXPECT_TRUE(inner.GetTransition("Grow")->playing());
    EXPECT_NEAR(inner.scale().x, 1.5f, 1e-3);
    outer.Stop();
    EXPECT_FALSE(inner.GetTransition("Grow")->playing());
    EXPECT_FLOAT_EQ(inner.scale().x, 2);
}

}  // namespace
