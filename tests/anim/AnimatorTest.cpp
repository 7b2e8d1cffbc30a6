/*
 * Runs an Animator on a small Window, Panel and Badge hierarchy and checks states, triggers, clip
 * events and curves frame by frame. The clip events call methods registered by the Window
 * behaviour, which write to the fixture's journal, so comparing the journal checks both which
 * events fired and their order. The headless app steps a thirtieth of a second a frame, so frame
 * counts stand for exact times: 3 frames are 0.1 s and 15 are 0.5 s. Most tests play the shared
 * window controller; some swap in a one-clip controller from OneClip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WindowController.h"
#include "engine/anim/AnimatableProperties.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::anim::AnimatableProperties;
using engine::anim::AnimationClip;
using engine::anim::AnimationCurve;
using engine::anim::Animator;
using engine::anim::AnimatorController;
using engine::anim::AnimatorParameterType;
using engine::anim::AnimatorUpdateMode;
using engine::core::Behaviour;
using engine::core::EndOfFrame;
using engine::core::GameObject;
using engine::core::LogLevel;
using engine::core::Routine;
using engine::core::Time;
using engine::core::Transform;
using engine::core::Vector3;
using engine::core::WaitRealSeconds;

// The methods the window's clip events call, and a show that waits for its animation the way windows
// do: set the trigger, wait for the end of the frame, then wait the current state's length.
class Window : public Behaviour {
public:
    explicit Window(std::vector<std::string>& journal_) : journal(journal_) {
        // The lambda keeps only the pointer, which stays valid after the loop because the names
        // are string literals.
        for (const char* method : {"First", "Second", "Third", "Last", "OnIdleLoop"})
            RegisterMethod(method, [this, method] { journal.push_back(method); });
    }

    bool showInNextUpdate = false;

protected:
    void Update() override {
        if (!showInNextUpdate) return;
        // Cleared first, so one request starts one show and not one every frame.
        showInNextUpdate = false;
        GetComponent<Animator>()->SetTrigger("show");
        StartRoutine(DelayAnimation());
    }

private:
    // The state is read only at the end of the frame, when the animator has taken the trigger.
    // Read straight after SetTrigger, it would still be the old state, and the wait would last
    // that state's length.
    Routine DelayAnimation() {
        co_await EndOfFrame{};
        const auto state = GetComponent<Animator>()->CurrentState();
        journal.push_back("end of frame: " + state.name + " " + std::to_string(state.length));
        co_await WaitRealSeconds(state.length);
        journal.push_back("complete");
    }

    std::vector<std::string>& journal;
};

class AnimatorTest : public ::testing::Test {
protected:
    // The names matter, since the clips' curves find their targets by paths such as "Panel/Badge"
    // below the animator's object. The app is a member and so exists before any object is created
    // here.
    void SetUp() override {
        controller = AnimatorController::Parse(anim_test::windowController, "Window");
        ASSERT_NE(controller, nullptr);
        window = &GameObject::Create("Window");
        panel = &GameObject::Create("Panel", &window->transform()).transform();
        badge = &GameObject::Create("Badge", panel);
        behaviour = &window->AddComponent<Window>(journal);
        animator = &window->AddComponent<Animator>();
        animator->SetController(controller);
    }

    // The calls of one method so far.
    long Calls(const std::string& method) const { return std::count(journal.begin(), journal.end(), method); }

    support::HeadlessApp app;
    std::shared_ptr<const AnimatorController> controller;
    std::vector<std::string> journal;
    GameObject* window = nullptr;
    Transform* panel = nullptr;
    GameObject* badge = nullptr;
    Window* behaviour = nullptr;
    Animator* animator = nullptr;
};

// The first frame lets Idle start, and its loop event is cleared from the journal. "First" comes
// before the end-of-frame line, which shows that the state is entered and its opening event fired
// between Update and the end of the same frame.
TEST_F(AnimatorTest, ATriggerSetInAnUpdateIsTheCurrentStateByTheEndOfThatFrame) {
    app.StepFrames(1);
    journal.clear();
    behaviour->showInNextUpdate = true;
    app.StepFrames(1);
    EXPECT_TRUE(animator->CurrentState().IsName("Show"));
    EXPECT_EQ(journal, (std::vector<std::string>{"First", "end of frame: Show " + std::to_string(0.5f)}));
    // The change of state is already complete, so there is no next state to report.
    EXPECT_FLOAT_EQ(animator->NextStateLength(), 0);
}

TEST_F(AnimatorTest, EveryEventFiresOnceInTimelineOrderBeforeTheWaitOfTheStatesLengthEnds) {
    app.StepFrames(1);
    journal.clear();
    behaviour->showInNextUpdate = true;
    app.StepFrames(3);
    // The two events at 0.1 s fall on the third frame of the state, together and in their order.
    EXPECT_EQ(journal.back(), "Third");
    // Show ends after 15 of its frames. The 43 frames stepped since the request leave Idle under
    // 30 more, less than one pass of its 1 s clip, so OnIdleLoop appears just once.
    app.StepFrames(40);
    EXPECT_EQ(journal, (std::vector<std::string>{"First", "end of frame: Show " + std::to_string(0.5f), "Second",
                                                 "Third", "Last", "complete", "OnIdleLoop"}));
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
}

// Idle's event fires at the start of each pass. Frame 29 is still in the first pass, frame 30
// reaches 1 s and starts the second, and 90 frames give the calls at 0, 1, 2 and 3 s.
TEST_F(AnimatorTest, ALoopingClipCallsItsEventsOncePerPass) {
    app.StepFrames(29);
    EXPECT_EQ(Calls("OnIdleLoop"), 1);
    app.StepFrames(1);
    EXPECT_EQ(Calls("OnIdleLoop"), 2);
    app.StepFrames(15);
    // Normalized time counts whole passes too: 45 frames are 1.5 s of a 1 s clip, so it reads 1.5
    // and doesn't wrap to 0.5.
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 1.5f, 1e-4);
    app.StepFrames(45);
    EXPECT_EQ(Calls("OnIdleLoop"), 4);
}

TEST_F(AnimatorTest, CurvesDriveTheChildrenAtTheSteppedFrames) {
    // Switched off beforehand, so the badge can only be active later because a curve turned it on.
    badge->SetActive(false);
    animator->Play("Show");
    // 0.1 s is a fifth of the 0.5 s clip, so the scale has reached 0.2, while the rotation hasn't
    // stepped yet.
    app.StepFrames(3);
    EXPECT_NEAR(panel->localScale().x, 0.2f, 1e-5);
    EXPECT_NEAR(panel->localScale().y, 0.2f, 1e-5);
    EXPECT_NEAR(panel->localPosition().x, 40, 1e-4);
    EXPECT_NEAR(panel->localPosition().y, -80, 1e-4);
    EXPECT_EQ(panel->localEulerAngles().z, 0);
    EXPECT_FALSE(badge->activeSelf());

    app.StepFrames(5);  // 0.267 s: past the steps at 0.25 s
    EXPECT_EQ(panel->localEulerAngles().z, 90);
    EXPECT_TRUE(badge->activeSelf());

    // Fifteen frames in all reach the clip's end, where the values must be exactly those of the
    // last keys and not merely close to them.
    app.StepFrames(7);
    EXPECT_EQ(panel->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(panel->localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(AnimatorTest, AnEmptyCurvePathAnimatesTheAnimatorsOwnObject) {
    animator->Play("Hide");
    app.StepFrames(10);
    // An unresolved path would be logged, so this tells a curve that found its object from one
    // that was skipped.
    EXPECT_FALSE(app.Logs().Contains("no object at path"));
    EXPECT_NEAR(window->transform().localScale().x, 0, 1e-5);
}

// Two animators share one controller but keep their own state and clock. After 15 frames at time
// scale 0 the unscaled one is halfway through Idle's second and the other hasn't moved.
TEST_F(AnimatorTest, TheUnscaledModeRunsWhileTheTimeScaleIsZero) {
    GameObject& other = GameObject::Create("Other");
    Animator& scaled = other.AddComponent<Animator>();
    scaled.SetController(controller);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Time::SetTimeScale(0);
    app.StepFrames(15);
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(scaled.CurrentState().normalizedTime, 0);
}

TEST_F(AnimatorTest, TransitionsWaitForAllTheirConditions) {
    // "level" starts at 2 and the transition needs more than 2, so "open" alone isn't enough.
    // Setting 3 meets the second condition.
    animator->SetBool("open", true);
    app.StepFrames(2);
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
    animator->SetInteger("level", 3);
    app.StepFrames(1);
    EXPECT_TRUE(animator->CurrentState().IsName("Open"));
    // Open has no clip, so its length is 0.
    EXPECT_FLOAT_EQ(animator->CurrentState().length, 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.5f);
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionTakesItOrItIsReset) {
    animator->SetTrigger("hide");
    app.StepFrames(1);
    ASSERT_TRUE(animator->CurrentState().IsName("Hide"));

    // Hide may not enter itself again, so its trigger waits; the show takes its turn first.
    animator->SetTrigger("hide");
    app.StepFrames(1);
    EXPECT_TRUE(animator->CurrentState().IsName("Hide"));
    animator->SetTrigger("show");
    app.StepFrames(1);
    EXPECT_TRUE(animator->CurrentState().IsName("Show"));
    // The waiting "hide" is taken one frame after the show, since Show is a state that Hide can be
    // entered from.
    app.StepFrames(1);
    EXPECT_TRUE(animator->CurrentState().IsName("Hide"));

    animator->SetTrigger("hide");
    animator->ResetTrigger("hide");
    animator->SetTrigger("show");
    // Two frames, because a "hide" that had survived the reset would take over on the second, as
    // it did above.
    app.StepFrames(2);
    EXPECT_TRUE(animator->CurrentState().IsName("Show"));
}

// While the object is inactive, Play starts no clip time and fires no events. Activating it again
// drops both that Play and the parameters set before: Idle is current, "open" is false and "level"
// is back at 2.
TEST_F(AnimatorTest, ReactivationStartsOverAtTheDefaultStateWithDefaultParameters) {
    animator->SetBool("open", true);
    animator->SetInteger("level", 5);
    app.StepFrames(1);
    ASSERT_TRUE(animator->CurrentState().IsName("Open"));

    window->SetActive(false);
    animator->Play("Show");
    const std::vector<std::string> before = journal;
    app.StepFrames(10);
    EXPECT_FLOAT_EQ(animator->CurrentState().normalizedTime, 0);
    EXPECT_EQ(journal, before);

    window->SetActive(true);
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_EQ(animator->GetInteger("level"), 2);
}

TEST_F(AnimatorTest, ParametersAreFoundByNameAndType) {
    EXPECT_TRUE(animator->HasParameter("show", AnimatorParameterType::Trigger));
    EXPECT_FALSE(animator->HasParameter("show", AnimatorParameterType::Bool));
    EXPECT_FALSE(animator->HasParameter("freeze", AnimatorParameterType::Trigger));
    EXPECT_FLOAT_EQ(animator->ClipLength("Show"), 0.5f);
    EXPECT_FLOAT_EQ(animator->ClipLength("Missing"), 0);

    // Three calls warn: an undeclared trigger, a bool written to the integer "level", and a read
    // of a missing integer, which gives 0. Playing an unknown state is logged as an error instead
    // and leaves the current state alone.
    app.Logs().Clear();
    animator->SetTrigger("freeze");
    animator->SetBool("level", true);
    EXPECT_EQ(animator->GetInteger("missing"), 0);
    animator->Play("Nowhere");
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 3);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "no state \"Nowhere\""));
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));

    // Without a controller the queries still answer, with an empty name and zero length.
    animator->SetController(nullptr);
    EXPECT_FALSE(animator->HasParameter("show", AnimatorParameterType::Trigger));
    EXPECT_EQ(animator->CurrentState().name, "");
    EXPECT_FLOAT_EQ(animator->CurrentState().length, 0);
}

// A clip built in code, played from an Entry state by the trigger "go".
std::shared_ptr<AnimatorController> OneClip(AnimationClip clip) {
    auto controller = std::make_shared<AnimatorController>("Code");
    controller->AddParameter({"go", AnimatorParameterType::Trigger});
    // Copied before the clip is moved from, because the state and the transition below need the
    // name.
    const std::string name = clip.name();
    controller->AddClip(std::move(clip));
    // Added first, which makes Entry the default state, so the clip waits for its trigger.
    controller->AddState("Entry");
    controller->AddState(name, name);
    controller->AddTransition({"Entry", name, {{"go"}}, std::nullopt, true});
    return controller;
}

TEST_F(AnimatorTest, AnEventNoBehaviourRegisteredIsLoggedAndTheOthersStillFire) {
    AnimationClip clip("Pulse", 0.2f);
    clip.AddEvent(0, "First");
    clip.AddEvent(0, "Nobody");
    clip.AddEvent(0.2f, "Last");
    animator->SetController(OneClip(std::move(clip)));
    animator->SetTrigger("go");
    // Ten frames are a third of a second, past the 0.2 s clip, so the event at its very end has
    // had its turn and must have fired exactly once.
    app.StepFrames(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"First", "Last"}));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "\"Nobody\""));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "'Window'"));
}

TEST_F(AnimatorTest, AnEventThatLeavesTheStateEndsThatPass) {
    // Registering the name again replaces the method from the constructor. "Third" lies at the
    // same 0.1 s as "Second", yet it must not fire once the state has been left.
    behaviour->RegisterMethod("Second", [this] {
        journal.push_back("Second");
        animator->Play("Hide");
    });
    animator->Play("Show");
    app.StepFrames(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"First", "Second"}));
    EXPECT_TRUE(animator->CurrentState().IsName("Hide"));
}

TEST_F(AnimatorTest, AnEventThatDestroysTheObjectEndsTheStep) {
    // The object goes while its animator is still firing events. The fixture's pointers to it are
    // dangling from then on, so the checks look it up by name and read the journal, which this
    // replacement for "First" doesn't write to.
    behaviour->RegisterMethod("First", [this] { GameObject::DestroyImmediate(window); });
    animator->Play("Show");
    app.StepFrames(3);
    EXPECT_EQ(GameObject::Find("Window"), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AnimatorTest, OtherLayersAnimateTheirOwnPropertiesByName) {
    struct Glow : engine::core::Component {
        float alpha = 1;
    };
    // Registrations are global, so the static makes this one happen once per process even when the
    // test is repeated. The setter returns whether the object had a Glow, and a false is what
    // gives the Badge its error.
    static const bool registered = AnimatableProperties::Register("test.glow", {[](GameObject& object, float value) {
                                                                                    Glow* glow =
                                                                                        object.GetComponent<Glow>();
                                                                                    if (glow) glow->alpha = value;
                                                                                    return glow != nullptr;
                                                                                },
                                                                                false});
    ASSERT_TRUE(registered);
    Glow& glow = panel->gameObject().AddComponent<Glow>();
    // The first curve is the only one that can work. The others meet an object without a Glow, an
    // unregistered property and a path with no object, and none of them may stop the first.
    AnimationClip clip("Fade", 1);
    clip.AddCurve("Panel", "test.glow", AnimationCurve::Linear(0, 1, 1, 0));
    clip.AddCurve("Panel/Badge", "test.glow", AnimationCurve::Linear(0, 1, 1, 0));
    clip.AddCurve("Panel", "test.missing", AnimationCurve::Linear(0, 1, 1, 0));
    clip.AddCurve("Nowhere", "localScale", AnimationCurve::Linear(0, 1, 1, 0));
    animator->SetController(OneClip(std::move(clip)));
    animator->SetTrigger("go");
    // Half a second into a 1 s line from 1 to 0 leaves 0.5.
    app.StepFrames(15);
    EXPECT_NEAR(glow.alpha, 0.5f, 1e-4);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "'Badge' has nothing for \"test.glow\""));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "no animatable property \"test.missing\""));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "no object at path \"Nowhere\""));
    // Each fault once, not once a frame.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 3);
}

}  // namespace
