/*
 * Drives coroutines started on a behaviour and checks when their code runs. A test passes a
 * Routine to StartRoutine, steps the app frame by frame, then compares the journal, a counter or
 * the handle with what should have happened by then. The cases cover the kinds of wait, nesting,
 * stopping, the effect of deactivating or destroying the owner, and exceptions. Most bodies are
 * lambda coroutines or free coroutines that hold references to test locals, so those locals have
 * to outlive the frames in which the routine still runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "Recorder.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine::core::test {
namespace {

class Host : public Behaviour {};

// A routine without a wait. The co_return is what makes the function a coroutine. The text is
// taken by value, so the coroutine keeps its own copy, while the journal stays a reference to the
// caller's vector.
Routine Note(std::vector<std::string>& journal, std::string text) {
    journal.push_back(text);
    co_return;
}

// Adds one on the first run and one per resumption, so a routine that has been started and then
// resumed in n frames leaves n + 1. It has no end of its own: in these tests it stops because
// something outside ends it.
Routine CountFrames(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame{};
    }
}

class RoutineTest : public CoreTest {
public:
    // Initialised after the CoreTest base is built, which Make depends on. Tests reach the owning
    // object through host.gameObject().
    Host& host = Make("Host").AddComponent<Host>();
};

TEST_F(RoutineTest, FirstSegmentRunsInsideStartRoutine) {
    // The coroutine reaches its captures through the closure object, not through a copy of them.
    // The lambda therefore needs a name that lives until the routine has ended; calling a
    // temporary capturing lambda would leave the captures dangling after the first wait.
    auto body = [this]() -> Routine {
        journal.push_back("first");
        co_await NextFrame{};
        journal.push_back("second");
    };
    RoutineHandle handle = host.StartRoutine(body());
    journal.push_back("returned");
    EXPECT_TRUE(handle.IsRunning());
    Step();
    // "first" stands before "returned" because the code up to the first wait runs during the
    // StartRoutine call. The rest comes after the "frame" entry made by Step().
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "returned", "frame", "second"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, RoutineThatNeverWaitsEndsInsideStartRoutine) {
    RoutineHandle handle = host.StartRoutine(Note(journal, "done"));
    EXPECT_EQ(journal, std::vector<std::string>{"done"});
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    int count = 0;
    host.StartRoutine(CountFrames(count));
    // One run happened in StartRoutine before any frame. The three steps below bring the count to
    // 4.
    EXPECT_EQ(count, 1);
    for (int i = 0; i < 3; ++i) app.Step();
    EXPECT_EQ(count, 4);
}

// One row of the wait table: the time scale, the number of frames to step, and whether the
// real-time and the scaled half-second wait should be over by then.
struct TimedWaitCase {
    const char* name;
    float timeScale;
    int frames;
    bool realDone;
    bool scaledDone;
};

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedWaitCase> {};

// The flag is written through a reference only after the wait, so a false flag means that the
// routine is still suspended.
Routine WaitThenSet(bool real, float seconds, bool& done) {
    if (real)
        co_await WaitRealSeconds(seconds);
    else
        co_await WaitSeconds(seconds);
    done = true;
}

// Both waits start together and go through the same frames, so a difference between the flags
// comes from the clock alone. At double speed, 8 frames are 8/30 = 0.27 s of real time but 0.53 s
// of scaled time, so only the scaled wait is over. At half speed, 15 frames give 0.5 s real and
// 0.25 s scaled, and the scaled wait needs 30.
TEST_P(TimedWaitTest, HalfSecondWaitsFollowTheirClock) {
    const TimedWaitCase& c = GetParam();
    bool realDone = false, scaledDone = false;
    Time::SetTimeScale(c.timeScale);
    host.StartRoutine(WaitThenSet(true, 0.5f, realDone));
    host.StartRoutine(WaitThenSet(false, 0.5f, scaledDone));
    for (int i = 0; i < c.frames; ++i) app.Step();
    EXPECT_EQ(realDone, c.realDone);
    EXPECT_EQ(scaledDone, c.scaledDone);
}

// At 30 frames a second, 0.5 s is exactly 15 frames.
const TimedWaitCase timedWaitCases[] = {
    {"PausedBeforeHalfSecond", 0, 14, false, false}, {"PausedAtHalfSecond", 0, 15, true, false},
    {"PausedLongAfter", 0, 100, true, false},        {"NormalAtHalfSecond", 1, 15, true, true},
    {"NormalJustBefore", 1, 14, false, false},       {"HalfSpeed", 0.5f, 15, true, false},
    {"HalfSpeedTwiceAsLong", 0.5f, 30, true, true},  {"DoubleSpeed", 2, 8, false, true},
};

INSTANTIATE_TEST_SUITE_P(Routine, TimedWaitTest, ::testing::ValuesIn(timedWaitCases),
                         [](const ::testing::TestParamInfo<TimedWaitCase>& info) { return info.param.name; });

// The count is 1 after the start and 2 after the step. Reactivating the object must not revive the
// routine, so three more frames leave it at 2.
TEST_F(RoutineTest, DeactivationEndsTheRoutineForGood) {
    int count = 0;
    RoutineHandle handle = host.StartRoutine(CountFrames(count));
    app.Step();
    host.gameObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    host.gameObject().SetActive(true);
    for (int i = 0; i < 3; ++i) app.Step();
    EXPECT_EQ(count, 2);
}

TEST_F(RoutineTest, DeactivatingAParentEndsTheRoutinesBelow) {
    GameObject& parent = Make("Parent");
    Host& below = Make("Below", &parent).AddComponent<Host>();
    int count = 0;
    RoutineHandle handle = below.StartRoutine(CountFrames(count));
    // No frame is stepped before the check: the handle has to report the end as soon as SetActive
    // returns, although the routine belongs to a child.
    parent.SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, DisablingOnlyTheBehaviourKeepsTheRoutine) {
    int count = 0;
    RoutineHandle handle = host.StartRoutine(CountFrames(count));
    // Unlike deactivating the object, this leaves the routine going: 1 at the start plus 3 frames
    // makes 4.
    host.SetEnabled(false);
    for (int i = 0; i < 3; ++i) app.Step();
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsTheRoutine) {
    int count = 0;
    RoutineHandle handle = host.StartRoutine(CountFrames(count));
    // Destroy takes effect during the next step, not in the call. The routine is still resumed in
    // that frame, which is why the count reaches 2 and not 1.
    Object::Destroy(host.gameObject());
    app.Step();
    EXPECT_FALSE(handle.IsRunning());
    app.Step();
    EXPECT_EQ(count, 2);
}

// The empty journal also shows that calling Note runs none of its body. The code begins only when
// StartRoutine accepts the routine.
TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
    host.gameObject().SetActive(false);
    RoutineHandle handle = host.StartRoutine(Note(journal, "ran"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "not active"));
}

TEST_F(RoutineTest, StopRoutineAndStopAllRoutines) {
    int first = 0, second = 0, third = 0;
    RoutineHandle a = host.StartRoutine(CountFrames(first));
    RoutineHandle b = host.StartRoutine(CountFrames(second));
    RoutineHandle c = host.StartRoutine(CountFrames(third));
    // The first routine keeps its starting count of 1, while its neighbours on the same behaviour
    // go on to 2. StopAllRoutines then freezes those at 2.
    host.StopRoutine(a);
    app.Step();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    host.StopAllRoutines();
    app.Step();
    EXPECT_FALSE(b.IsRunning());
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 2);
}

TEST_F(RoutineTest, StopRoutineOfAnotherBehaviourIsLeftAlone) {
    Host& other = Make("Other").AddComponent<Host>();
    int count = 0;
    RoutineHandle handle = other.StartRoutine(CountFrames(count));
    // A handle can be stopped only through the behaviour that started it. Here the call leaves the
    // routine running and logs a warning.
    host.StopRoutine(handle);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "another behaviour"));
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndResumesItsParentWhenItEnds) {
    auto child = [this]() -> Routine {
        journal.push_back("child starts");
        co_await NextFrame{};
        journal.push_back("child ends");
    };
    // Captures child by reference, so child has to be declared first and outlive the parent
    // routine.
    auto parent = [this, &child]() -> Routine {
        journal.push_back("parent starts");
        co_await child();
        journal.push_back("parent resumes");
        co_await child();
        journal.push_back("parent ends");
    };
    RoutineHandle handle = host.StartRoutine(parent());
    // Each child spans one frame, so two steps finish the chain. In the first one the child ends,
    // the parent resumes and the second child starts, all without waiting for another frame.
    Step();
    Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"parent starts", "child starts", "frame", "child ends", "parent resumes",
                                        "child starts", "frame", "child ends", "parent ends"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, NestedRoutineThatNeverWaitsContinuesTheParentAtOnce) {
    auto parent = [this]() -> Routine {
        co_await Note(journal, "inner");
        journal.push_back("outer");
    };
    host.StartRoutine(parent());
    EXPECT_EQ(journal, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateInTheSameFrame) {
    host.gameObject().AddComponent<Recorder>(journal, "r");
    // Gets the recorder's start-up calls out of the way, so that the cleared journal afterwards
    // holds only the regular Update and LateUpdate entries.
    app.Step();
    journal.clear();
    auto body = [this]() -> Routine {
        co_await NextFrame{};
        journal.push_back("next frame");
        co_await EndOfFrame{};
        journal.push_back("end of frame");
        // This wait begins while the end-of-frame stage is already running, so it has to last
        // until that stage of the following frame instead of finishing at once.
        co_await EndOfFrame{};
        journal.push_back("end of the frame after");
    };
    host.StartRoutine(body());
    Step();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"frame", "r.Update", "next frame", "r.LateUpdate", "end of frame",
                                                 "frame", "r.Update", "r.LateUpdate", "end of the frame after"}));
}

TEST_F(RoutineTest, ConditionsArePolledEveryFrame) {
    int value = 0;
    bool until = false, whileDone = false;
    auto untilBody = [&]() -> Routine {
        co_await WaitUntil([&] { return value >= 2; });
        until = true;
    };
    auto whileBody = [&]() -> Routine {
        co_await WaitWhile([&] { return value < 3; });
        whileDone = true;
    };
    host.StartRoutine(untilBody());
    host.StartRoutine(whileBody());
    // Changing the value resumes nothing by itself; the condition is looked at again during a
    // step. At 2 the WaitUntil condition holds, but WaitWhile still sees 2 < 3 and needs the later
    // change to 3.
    value = 2;
    EXPECT_FALSE(until);
    app.Step();
    EXPECT_TRUE(until);
    EXPECT_FALSE(whileDone);
    value = 3;
    app.Step();
    EXPECT_TRUE(whileDone);
}

TEST_F(RoutineTest, ConditionThatAlreadyHoldsDoesNotSuspend) {
    auto body = [this]() -> Routine {
        co_await WaitUntil([] { return true; });
        co_await WaitWhile([] { return false; });
        journal.push_back("through");
    };
    host.StartRoutine(body());
    EXPECT_EQ(journal, std::vector<std::string>{"through"});
}

TEST_F(RoutineTest, OperationWaitResumesInTheFrameAfterItCompletes) {
    auto operation = std::make_shared<AsyncOperation>();
    bool done = false;
    auto body = [&]() -> Routine {
        co_await operation;
        done = true;
    };
    host.StartRoutine(body());
    app.Step();
    EXPECT_FALSE(done);
    // Complete() does not run the waiting routine from inside the call. The routine picks the
    // result up in the next step.
    operation->Complete();
    EXPECT_FALSE(done);
    app.Step();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, NullOperationDoesNotSuspend) {
    bool done = false;
    auto body = [&]() -> Routine {
        co_await std::shared_ptr<AsyncOperation>();
        done = true;
    };
    host.StartRoutine(body());
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitingForAnotherRunningRoutine) {
    Host& other = Make("Other").AddComponent<Host>();
    // At 30 frames a second, 0.1 s is 3 frames, so two steps are too few. In the third the slow
    // routine ends, and the one waiting on its handle continues in the same frame.
    auto slow = []() -> Routine { co_await WaitSeconds(0.1f); };
    RoutineHandle slowHandle = other.StartRoutine(slow());
    bool done = false;
    auto body = [&]() -> Routine {
        co_await slowHandle;
        done = true;
    };
    host.StartRoutine(body());
    app.Step();
    app.Step();
    EXPECT_FALSE(done);
    app.Step();
    EXPECT_FALSE(slowHandle.IsRunning());
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsTheRoutine) {
    auto body = [this]() -> Routine {
        // Moves the throw out of StartRoutine and into the frame, where the step has to catch and
        // log it instead of passing it to the test.
        co_await NextFrame{};
        throw std::runtime_error("tile lost");
        journal.push_back("after throw");
    };
    RoutineHandle handle = host.StartRoutine(body());
    app.Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "tile lost"));
    EXPECT_TRUE(journal.empty());
}

TEST_F(RoutineTest, ExceptionInANestedRoutineEndsTheWholeChain) {
    auto child = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("inner failure");
    };
    auto parent = [this, &child]() -> Routine {
        co_await child();
        journal.push_back("parent resumed");
    };
    RoutineHandle handle = host.StartRoutine(parent());
    app.Step();
    // A further frame would expose a parent that was still queued for resumption after its child
    // had failed.
    app.Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "inner failure"));
}

TEST_F(RoutineTest, ThrowingConditionIsLoggedAndEndsTheRoutine) {
    bool armed = false;
    auto body = [&]() -> Routine {
        // The condition is also evaluated when the wait begins, so it starts unarmed and returns
        // false. Once armed, it throws while the frame polls it, outside the routine's own code.
        co_await WaitUntil([&]() -> bool {
            if (armed) throw std::runtime_error("bad condition");
            return false;
        });
    };
    RoutineHandle handle = host.StartRoutine(body());
    armed = true;
    app.Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "bad condition"));
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectRunsToItsNextWaitAndEnds) {
    auto body = [this]() -> Routine {
        co_await NextFrame{};
        // Ending the routine cannot cut off the segment that is executing: the next journal entry
        // is still written, and the wait after it is where the routine stops for good.
        host.gameObject().SetActive(false);
        journal.push_back("rest of segment");
        co_await NextFrame{};
        journal.push_back("never");
    };
    RoutineHandle handle = host.StartRoutine(body());
    app.Step();
    EXPECT_FALSE(handle.IsRunning());
    host.gameObject().SetActive(true);
    app.Step();
    EXPECT_EQ(journal, std::vector<std::string>{"rest of segment"});
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectAtOnceIsFreedSafely) {
    // The lambda copies this Ref because the host component goes away with its object. After
    // DestroyImmediate the body touches only the fixture's journal, which outlives the object.
    Ref<GameObject> object = host.gameObject();
    auto body = [object, this]() -> Routine {
        co_await NextFrame{};
        Object::DestroyImmediate(object.Get());
        journal.push_back("after destroy");
        co_await NextFrame{};
        journal.push_back("never");
    };
    host.StartRoutine(body());
    app.Step();
    app.Step();
    EXPECT_FALSE(object);
    EXPECT_EQ(journal, std::vector<std::string>{"after destroy"});
}

TEST_F(RoutineTest, RoutineCanBeStartedOnAnotherBehaviour) {
    Host& runner = Make("Runner").AddComponent<Host>();
    int count = 0;
    RoutineHandle handle = runner.StartRoutine(CountFrames(count));
    // The routine belongs to the behaviour whose StartRoutine was called, so destroying the
    // fixture's host does not affect it: 1 at the start plus 1 frame makes 2.
    Object::DestroyImmediate(host.gameObject());
    app.Step();
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace engine::core::test
