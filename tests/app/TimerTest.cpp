/*
 * Steps a headless app frame by frame and checks when the timer manager starts, runs, counts and
 * drops its tasks. The fixture's app moves a fixed UTC clock with its frames, so due times in
 * milliseconds can be compared with the time stepped. A task is handed to the manager, becomes
 * active at the next frame, and is watched through a Ref that turns false once the task is gone.
 * The last test drives tasks directly, without the manager.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "app/TimerManager.h"
#include "app/TimerTask.h"
#include "engine/core/Clock.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::Clock;
using engine::core::LogLevel;
using engine::core::Ref;

// Headless frames of 1/30 s; the fixed UTC clock moves with them.
class TimerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so app and start exist before Instance() is called
    // here; manager must stay declared below app.
    TimerTest() : manager(TimerManager::Instance()) {}

    // A callback that notes the clock at each run.
    std::function<void()> Note(std::vector<std::int64_t>& runs) {
        // The lambda holds a reference, so the vector must outlive the frames in which the task
        // can run.
        return [&runs] { runs.push_back(Clock::NowUtcMillis()); };
    }
    std::int64_t Elapsed() const { return Clock::NowUtcMillis() - start; }

    support::HeadlessApp app;
    std::int64_t start = Clock::NowUtcMillis();
    TimerManager& manager;
};

TEST_F(TimerTest, TheManagerLivesOnAnObjectNamedAfterIt) {
    EXPECT_EQ(manager.gameObject().name(), "TimerManager");
    EXPECT_EQ(&TimerManager::Instance(), &manager);
}

TEST_F(TimerTest, IdsStartAtZeroAndShareOneNumbering) {
    EXPECT_EQ(manager.AddTimer(1, {}, 1)->timerID, 0);
    EXPECT_EQ(manager.MakeTimerID(), 1);
    EXPECT_EQ(manager.AddTimer(1, {}, 1)->timerID, 2);
}

TEST_F(TimerTest, ASingleRunWithoutDelayRunsAtTheNextFrameAndLeavesTheFrameAfter) {
    int runs = 0;
    Ref<TimerTask> task = manager.AddTimer(
        0, [&runs] { ++runs; }, 1);
    EXPECT_EQ(runs, 0);
    app.StepFrames(1);
    EXPECT_EQ(runs, 1);
    // A finished task goes in two steps: its id is no longer found right after the last run, but
    // the object stays until the next frame, so the handle is still set here.
    EXPECT_FALSE(manager.HasTimerTask(task->timerID));
    EXPECT_TRUE(task);
    app.StepFrames(1);
    EXPECT_FALSE(task);
    app.StepFrames(10);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, ACountedTaskRunsExactlyThatOftenAPeriodApart) {
    std::vector<std::int64_t> runs;
    manager.AddTimer(0.1f, Note(runs), 3);
    app.StepSeconds(2);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_GE(runs[0] - start, 100);
    for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_GE(runs[i] - runs[i - 1], 100) << i;
    // Each run comes in the first frame at or after its due time.
    EXPECT_LT(runs[2] - start, 300 + 34);
}

TEST_F(TimerTest, AnUncountedTaskRepeatsUntilCancelled) {
    int runs = 0;
    Ref<TimerTask> task = manager.AddTimer(
        0.1f, [&runs] { ++runs; }, 0);
    app.StepSeconds(1);
    EXPECT_EQ(runs, 10);
    task->Cancel();
    app.StepSeconds(1);
    EXPECT_EQ(runs, 10);
    EXPECT_FALSE(task);
}

TEST_F(TimerTest, HasTimerTaskOnlyWhileActiveAndNotRemoved) {
    Ref<TimerTask> task = manager.AddTimer(5, {}, 0);
    const int id = task->timerID;
    // A new task waits for the next frame to become active, so its id is not found yet.
    EXPECT_FALSE(manager.HasTimerTask(id));
    app.StepFrames(1);
    EXPECT_TRUE(manager.HasTimerTask(id));
    manager.RemoveTimerTask(id);
    EXPECT_FALSE(manager.HasTimerTask(id));
    // Removing twice, removing after the task is gone and removing an id never given out must all
    // pass quietly.
    manager.RemoveTimerTask(id);
    app.StepFrames(1);
    EXPECT_FALSE(task);
    manager.RemoveTimerTask(id);
    manager.RemoveTimerTask(12345);
}

TEST_F(TimerTest, CancelInTheFrameItWasAddedMeansItNeverRuns) {
    int runs = 0;
    Ref<TimerTask> task = manager.AddTimer(
        0, [&runs] { ++runs; }, 0);
    Ref<TimerTask> other = manager.AddTimer(0, {}, 0);
    task->Cancel();
    EXPECT_FALSE(task);
    app.StepFrames(5);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(manager.HasTimerTask(other->timerID));
}

TEST_F(TimerTest, ATaskThatFellBehindCatchesUpOnePeriodPerFrame) {
    std::vector<std::int64_t> runs;
    manager.AddTimer(0.1f, Note(runs), 0);
    app.StepFrames(1);
    ASSERT_TRUE(runs.empty());
    // One long frame, as when the app was paused while the UTC clock went on.
    app.StepFrame(1.0);
    // The clock stands near 1033 ms, so ten periods are due, yet one frame gives one run.
    EXPECT_EQ(runs.size(), 1u);
    for (int frame = 1; frame <= 5; ++frame) {
        app.StepFrames(1);
        EXPECT_EQ(runs.size(), 1u + frame) << frame;
    }
    // This ends about 2200 ms after the start, so 22 runs are expected. A frame adds a third of a
    // period and can run a whole one, so the backlog clears within this second.
    app.StepSeconds(1);
    // Caught up: one run for each period passed, no more.
    EXPECT_EQ(static_cast<std::int64_t>(runs.size()), Elapsed() / 100);
}

TEST_F(TimerTest, ATaskAddedByACallbackStartsAtTheNextFrame) {
    int inner = 0;
    manager.AddTimer(
        0,
        [this, &inner] {
            manager.AddTimer(
                0, [&inner] { ++inner; }, 1);
        },
        1);
    app.StepFrames(1);
    EXPECT_EQ(inner, 0);
    app.StepFrames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(TimerTest, AFailingCallbackEndsThatFramesRunsWithoutCountingItsRun) {
    int failing = 0, other = 0;
    manager.AddTimer(
        0,
        [&failing] {
            if (++failing == 1) throw std::runtime_error("boom");
        },
        2);
    manager.AddTimer(
        0, [&other] { ++other; }, 2);
    app.StepFrames(1);
    EXPECT_EQ(failing, 1);
    // The exception is caught and logged, but it ends the pass for this frame, so the second task
    // has to wait for the next one.
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "timer 0 failed: boom"));
    app.StepFrames(5);
    // The failed run did not count: two good runs followed it.
    EXPECT_EQ(failing, 3);
    EXPECT_EQ(other, 2);
}

TEST(TimerTask, ProcessMovesTheDueTimeFromThePreviousOneAndCompareOrdersByIt) {
    support::HeadlessApp app;
    const std::int64_t now = Clock::NowUtcMillis();
    int calls = 0;
    TimerTask task(
        1, 0.25f, [&calls] { ++calls; }, 0);
    EXPECT_EQ(task.processTime, now + 250);
    // Process does not look at the clock: two calls move the due time from 250 over 500 to 750 ms
    // after now although no time passes.
    task.Process();
    task.Process();
    EXPECT_EQ(task.processTime, now + 750);
    EXPECT_EQ(calls, 2);
    TimerTask silent(2, 1, {}, 0);
    silent.Process();
    TimerTask later(3, 10, {}, 0);
    EXPECT_EQ(task.CompareTo(later), -1);
    EXPECT_EQ(later.CompareTo(task), 1);
    EXPECT_EQ(task.CompareTo(task), 0);
}

}  // namespace
