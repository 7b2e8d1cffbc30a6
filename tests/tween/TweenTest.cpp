/*
 * Checks single tweens: their values at stepped frames, the order of their callbacks, and how they
 * end by running out, being killed or losing their target. Most cases make a tween, step the
 * fixture's program and read the shared value and journal. Tweens step in the order they were
 * made, and several cases rely on that to let one tween act on another within the same frame. A
 * tween ended by its target stays silent, while a kill is noted, and that difference runs through
 * the target cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "tests/tween/TweenFixture.h"

namespace engine::tween::test {
namespace {

using core::LogLevel;
using core::Time;

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, ValuesAtSteppedFramesFollowTheEase) {
    float linear = 0;
    MakeTween<float>([&] { return linear; }, [&](float shown) { linear = shown; }, 100, 1).SetEase(Ease::Linear);
    // Given no ease, so it shows the default one: halfway in time it has covered 1 - 0.5 * 0.5 of
    // the way, 75, where the linear tween shows 50.
    FloatTween(100, 1);
    Frames(15);
    EXPECT_NEAR(linear, 50, 1e-3);
    EXPECT_NEAR(value, 75, 1e-3);
}

TEST_F(TweenTest, CompletesOnTheFrameItsDurationIsReachedExactlyAtTheEnd) {
    // The tween is made at a time other than 0, so its clock must count from its own beginning.
    Frames(3);
    value = 0.1f;
    Tween tween = FloatTween(0.7f, 0.2f).OnComplete(Note("complete")).OnKill(Note("kill"));
    // Not moved in the frame it was made in.
    EXPECT_EQ(value, 0.1f);
    // 0.2 s is six frames; five leave it just short of its end.
    Frames(5);
    EXPECT_LT(value, 0.7f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(value, 0.7f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"complete", "kill"}));
    // Frames after the end must not repeat a callback.
    Frames(5);
    EXPECT_EQ(journal.size(), 2u);
}

struct LoopCase {
    LoopType type;
    // -1 repeats without end, and 0 is taken as one pass.
    int loops;
    // Steps are 0.25 s long, so this should be a multiple of that.
    double seconds;
    float expected;
    bool active;
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ShowTheirPoint) {
    const LoopCase& loop = GetParam();
    Tween tween = FloatTween(10, 1).SetEase(Ease::Linear).SetLoops(loop.loops, loop.type);
    // Rounded rather than cut off, since a quotient a hair below a whole number would lose a
    // frame. 2.25 s makes 9 frames.
    Frames(static_cast<int>(std::lround(loop.seconds / 0.25)), 0.25);
    EXPECT_NEAR(value, loop.expected, 1e-4);
    EXPECT_EQ(tween.IsActive(), loop.active);
}

// With passes of 1 s from 0 to 10, Restart at 2.25 s is a quarter into its third pass, 2.5. Yoyo
// at 1.25 s is a quarter of the way back, 7.5, and it ends on 0 after an even number of passes and
// on 10 after an odd one. Incremental starts each pass where the last one ended, so 1.5 s gives 10
// + 5. An endless Yoyo at 11.25 s is in its twelfth pass, a backward one, and shows 7.5 again.
INSTANTIATE_TEST_SUITE_P(
    Tweens, TweenLoops,
    ::testing::Values(LoopCase{LoopType::Restart, 3, 1.5, 5, true}, LoopCase{LoopType::Restart, 3, 2.25, 2.5, true},
                      LoopCase{LoopType::Restart, 3, 3, 10, false}, LoopCase{LoopType::Yoyo, 2, 1.25, 7.5, true},
                      LoopCase{LoopType::Yoyo, 2, 2, 0, false}, LoopCase{LoopType::Yoyo, 3, 3, 10, false},
                      LoopCase{LoopType::Incremental, 3, 1.5, 15, true},
                      LoopCase{LoopType::Incremental, 3, 3, 30, false}, LoopCase{LoopType::Restart, -1, 10.5, 5, true},
                      LoopCase{LoopType::Yoyo, -1, 11.25, 7.5, true}, LoopCase{LoopType::Restart, 0, 1, 10, false}));

TEST_F(TweenTest, ALoopingTweenCompletesOnceAtTheEndOfItsLastLoop) {
    FloatTween(10, 1).SetLoops(3).OnStart(Note("start")).OnComplete(Note("complete"));
    // 2.75 s in, two passes have ended without a completion being noted. The twelfth frame ends
    // the third.
    Frames(11, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
    Frames(1, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, TheDelayRunsFirstAndTheStartValueIsReadWhenItEnds) {
    Tween tween = FloatTween(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([this] {
        journal.push_back("start at " + std::to_string(static_cast<int>(value)));
    });
    Frames(14);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(value, 0);
    // Moved by something else while the tween waits.
    value = 4;
    // The fifteenth frame ends the delay. It reads the start value, 4, and shows it unchanged, as
    // no time of the tween itself has passed yet.
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"start at 4"}));
    EXPECT_EQ(value, 4);
    Frames(15);
    // Halfway from 4 to 10.
    EXPECT_NEAR(value, 7, 1e-4);
    Frames(15);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(Count("start at 4"), 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    float unscaled = 0;
    MakeTween<float>([&] { return unscaled; }, [&](float shown) { unscaled = shown; }, 10, 1)
        .SetEase(Ease::Linear)
        .SetUnscaled();
    FloatTween(10, 1).SetEase(Ease::Linear);
    Time::SetTimeScale(0);
    Frames(15);
    EXPECT_NEAR(unscaled, 5, 1e-4);
    EXPECT_EQ(value, 0);
    Time::SetTimeScale(2);
    // Three frames are 0.1 s of real time, which takes the unscaled tween from 5 to 6. At double
    // speed the other covers 0.2 s and shows 2, having stood still until now.
    Frames(3);
    EXPECT_NEAR(unscaled, 6, 1e-4);
    EXPECT_NEAR(value, 2, 1e-4);
}

TEST_F(TweenTest, RelativeTweensEndAtAnOffsetFromTheirStart) {
    value = 3;
    // The end is an offset here, so the tween stops at 3 + 10.
    FloatTween(10, 0.5f).SetRelative();
    Frames(15);
    EXPECT_EQ(value, 13);
}

TEST_F(TweenTest, VectorAndColourValuesTween) {
    core::Vector2 flat(0, 10);
    core::Color colour(1, 1, 1, 0);
    MakeTween([&] { return flat; }, [&](core::Vector2 shown) { flat = shown; }, core::Vector2(10, 0), 1)
        .SetEase(Ease::Linear);
    MakeTween([&] { return colour; }, [&](core::Color shown) { colour = shown; }, core::Color(0, 0, 0, 1), 1)
        .SetEase(Ease::Linear);
    // Components move separately: at the half, x rising and y falling meet at 5, and red and alpha
    // meet at 0.5.
    Frames(15);
    EXPECT_NEAR(flat.x, 5, 1e-4);
    EXPECT_NEAR(flat.y, 5, 1e-4);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4);
    Frames(15);
    EXPECT_EQ(flat, core::Vector2(10, 0));
    EXPECT_EQ(colour, core::Color(0, 0, 0, 1));
}

TEST_F(TweenTest, KillWithoutCompletingCallsOnlyOnKill) {
    Tween tween = FloatTween(10, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    Frames(3);
    // Kept to show that the value stays where the kill left it, neither moving on nor jumping to
    // the end.
    const float shown = value;
    tween.Kill();
    Frames(30);
    EXPECT_EQ(value, shown);
    EXPECT_EQ(journal, (std::vector<std::string>{"kill"}));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillWithCompletingJumpsToTheEnd) {
    Tween tween =
        FloatTween(10, 1).SetDelay(5).OnStart(Note("start")).OnComplete(Note("complete")).OnKill(Note("kill"));
    Frames(2);
    // Still in the delay of 5 s. Completing skips the rest of it but keeps the order of a normal
    // run, so "start" is noted before "complete" and "kill".
    tween.Kill(true);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    Tween tween = FloatTween(10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("complete"));
    // An endless tween has no last pass to jump to, so the current one counts. At 1.25 s that is
    // the second.
    Frames(5, 0.25);
    tween.Complete();
    // The second loop runs back to the start.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Count("complete"), 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, TweensAreKilledByTargetAndById) {
    core::GameObject& first = core::GameObject::Create("First");
    core::GameObject& second = core::GameObject::Create("Second");
    float other = 0;
    FloatTween(10, 1).SetTarget(first).OnKill(Note("first a"));
    // Reachable by target as well as by id. It goes with the kill by target, so the later kill by
    // id finds just the second object's tween and returns 1.
    FloatTween(10, 1).SetTarget(first).SetId("pulse").OnKill(Note("first b"));
    MakeTween<float>([&] { return other; }, [&](float shown) { other = shown; }, 5, 1)
        .SetTarget(second)
        .SetId("pulse")
        .OnComplete(Note("second complete"));
    EXPECT_TRUE(Tweens::IsTweening(first));
    EXPECT_EQ(Tweens::Kill(first), 2);
    EXPECT_FALSE(Tweens::IsTweening(first));
    EXPECT_EQ(journal, (std::vector<std::string>{"first a", "first b"}));
    EXPECT_EQ(Tweens::KillById("pulse", true), 1);
    EXPECT_EQ(other, 5);
    EXPECT_EQ(Count("second complete"), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(Tweens::KillById("pulse"), 0);
}

TEST_F(TweenTest, TargetsOfOtherKindsBringTheirIdentityAndCheck) {
    int handle = 0;
    bool alive = true;
    // A target needs no engine object: an address to be found by, and a function telling whether
    // it still lives.
    FloatTween(10, 1).SetTarget(TweenTarget(&handle, [&] { return alive; })).OnKill(Note("kill"));
    // Without a check this one does not notice the change below and stays until it is killed by
    // address.
    FloatTween(10, 1).SetTarget(TweenTarget(&handle, nullptr));
    Frames(2);
    alive = false;
    // The check is asked in the next step. The tween whose check fails goes without its kill
    // callback, which leaves the journal empty.
    Frames(1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::Kill(&handle), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, ADestroyedTargetEndsTheTweenSilently) {
    core::GameObject& owner = core::GameObject::Create("Owner");
    Tween tween =
        FloatTween(10, 1).SetTarget(owner).OnUpdate(Note("update")).OnComplete(Note("complete")).OnKill(Note("kill"));
    Frames(2);
    // Destroyed at the end of the next frame.
    core::Object::Destroy(owner);
    Frames(1);
    // Read after the frame that destroys the owner, since the tween may still update earlier in
    // that frame.
    const float shown = value;
    const int updates = Count("update");
    Frames(30);
    EXPECT_EQ(value, shown);
    EXPECT_EQ(Count("update"), updates);
    EXPECT_EQ(Count("complete"), 0);
    EXPECT_EQ(Count("kill"), 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

TEST_F(TweenTest, ATweenWhoseStartDestroysItsTargetEndsSilently) {
    core::GameObject& owner = core::GameObject::Create("Owner");
    FloatTween(10, 1)
        .SetTarget(owner)
        .OnStart([&owner] { core::Object::DestroyImmediate(owner); })
        .OnUpdate(Note("update"))
        .OnKill(Note("kill"));
    Frames(3);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ATargetDestroyedAtOnceByAnEarlierCallbackEndsTheTweenSilently) {
    core::GameObject& owner = core::GameObject::Create("Owner");
    float other = 0;
    // Made first, so it steps first. It takes three frames and destroys the owner in the last of
    // them.
    MakeTween<float>([&] { return other; }, [&](float shown) { other = shown; }, 1, 0.1f).OnComplete([&owner] {
        core::Object::DestroyImmediate(owner);
    });
    FloatTween(10, 1).SetTarget(owner).OnUpdate(Note("update"));
    Frames(3);
    // The updates from before the destruction are expected and are dropped, so that what follows
    // can be checked for silence.
    journal.clear();
    Frames(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CompletingATweenWhoseTargetIsGoneShowsNothing) {
    int handle = 0;
    bool alive = true;
    Tween tween = FloatTween(10, 1)
                      .SetTarget(TweenTarget(&handle, [&] { return alive; }))
                      .OnComplete(Note("complete"))
                      .OnKill(Note("kill"));
    Frames(2);
    const float shown = value;
    alive = false;
    // No frame is stepped after the target is gone, so the kill itself has to ask the check. It
    // ends the tween without touching the value or running a callback.
    tween.Kill(true);
    EXPECT_EQ(value, shown);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(tween.IsActive());
}

class TweenCallbacks : public TweenFixture {};

TEST_F(TweenCallbacks, ATweenKilledInItsOwnUpdateStopsThere) {
    Tween self;
    // The callback refers to the handle that this statement is still filling. That works because
    // updates first run in a later frame.
    self = FloatTween(10, 1)
               .OnUpdate([&] {
                   journal.push_back("update");
                   self.Kill();
               })
               .OnComplete(Note("complete"))
               .OnKill(Note("kill"));
    // Of ten frames, one update is noted: the kill in it is final, and the completion does not
    // follow.
    Frames(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "kill"}));
}

TEST_F(TweenCallbacks, ATweenCompletedInItsOwnUpdateShowsItsEndOnce) {
    Tween self;
    self = FloatTween(10, 1)
               .OnUpdate([&] {
                   journal.push_back("update");
                   // Completing from inside an update shows the end value and notes the
                   // completion, but does not run the update again.
                   self.Kill(true);
               })
               .OnComplete(Note("complete"))
               .OnKill(Note("kill"));
    Frames(10);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "complete", "kill"}));
}

TEST_F(TweenCallbacks, ACallbackMayKillATweenThatHasNotSteppedYet) {
    Tween later;
    // Made first, so its start runs before the other tween's first step in the same frame. The
    // killed tween must then be skipped in that very frame, and its value stays 0.
    Tween killer = FloatTween(10, 1).OnStart([&] { later.Kill(); });
    float other = 0;
    later = MakeTween<float>([&] { return other; }, [&](float shown) { other = shown; }, 10, 1)
                .OnUpdate(Note("later update"))
                .OnKill(Note("later kill"));
    Frames(5);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(Count("later update"), 0);
    EXPECT_EQ(Count("later kill"), 1);
    EXPECT_FALSE(later.IsActive());
    EXPECT_TRUE(killer.IsActive());
}

TEST_F(TweenCallbacks, ATweenMadeInACallbackFirstMovesInTheNextFrame) {
    float next = 0;
    Tween made;
    // Completes in the third frame, and the tween made in its callback waits for the fourth. There
    // it covers a thirtieth of its second and shows 1.
    FloatTween(1, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
        made = MakeTween<float>([&] { return next; }, [&](float shown) { next = shown; }, 30, 1).SetEase(Ease::Linear);
    });
    Frames(3);
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(next, 0);
    Frames(1);
    EXPECT_NEAR(next, 1, 1e-4);
}

TEST_F(TweenCallbacks, AThrowingCallbackIsLoggedAndTheTweensStepOn) {
    float other = 0;
    // An exception from a callback is logged with the callback's name and goes no further. The
    // tween still reaches its end, and the one after it steps as usual.
    FloatTween(10, 0.2f).OnUpdate([] { throw std::runtime_error("update broke"); }).OnComplete(Note("complete"));
    MakeTween<float>([&] { return other; }, [&](float shown) { other = shown; }, 5, 0.2f).OnComplete(Note("other"));
    Frames(6);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(other, 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete", "other"}));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "update broke"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "OnUpdate"));
}

TEST_F(TweenCallbacks, AThrowingSetterStopsItsTweenWithoutCallbacks) {
    // A setter that throws is treated more strictly than a callback: the tween cannot show its
    // value, so it ends without noting anything. Two frames log a single error, which shows it was
    // not tried again.
    Tween broken = MakeTween<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("gone"); }, 1, 1)
                       .OnComplete(Note("complete"))
                       .OnKill(Note("kill"));
    FloatTween(10, 1);
    Frames(2);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "gone"));
    EXPECT_GT(value, 0);
}

TEST_F(TweenTest, BadDurationsAreLoggedAndTakenAsZero) {
    // Taken as 0 s, it is over in its first step and leaves 10. The tween made last reads its
    // start after that and climbs from there, which is why the value ends above 10.
    FloatTween(10, -1);
    float other = 0;
    MakeTween<float>([&] { return other; }, [&](float shown) { other = shown; }, 4,
                     std::numeric_limits<float>::quiet_NaN());
    FloatTween(20, 1).SetDelay(-3);
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 3);
    Frames(1);
    EXPECT_EQ(other, 4);
    // The delay taken as 0 too: the last tween has moved.
    EXPECT_GT(value, 10);
}

TEST_F(TweenTest, AnEaseByNameFallsBackToTheDefault) {
    // An unknown name is warned about and costs no more than the choice: 75 at the half is the
    // default ease.
    FloatTween(100, 1).SetEase("Bouncy");
    Frames(15);
    EXPECT_NEAR(value, 75, 1e-3);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "Bouncy"));
}

TEST_F(TweenTest, AHandleIsSafeAfterItsTweenEnded) {
    Tween tween = FloatTween(10, 0.1f);
    Frames(10);
    EXPECT_FALSE(tween.IsActive());
    // The tween is over, so these calls change nothing: no delay or loop revives it, and the late
    // callback is not run by the kill.
    tween.SetEase(Ease::Linear).SetDelay(1).SetLoops(3).OnComplete(Note("late"));
    tween.Kill(true);
    Frames(1);
    EXPECT_TRUE(journal.empty());
    // A handle that never had a tween accepts the same calls.
    Tween empty;
    empty.SetLoops(2).Complete();
    EXPECT_FALSE(empty.IsActive());
}

// A plain test without the fixture, so no program exists to step tweens. Making one logs an error
// and gives back an inactive handle that still accepts calls, and killing all finds none.
TEST(TweenWithoutApplication, IsLoggedAndNotMade) {
    core::LogCapture logs;
    float value = 0;
    Tween tween = MakeTween<float>([&] { return value; }, [&](float shown) { value = shown; }, 1, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "no Application"));
    tween.Kill(true);
    EXPECT_EQ(Tweens::KillAll(), 0);
}

}  // namespace
}  // namespace engine::tween::test
