/*
 * Builds timelines out of tweens, waits and callbacks, steps frames by hand, and compares the
 * values shown, the journal and the handle's activity with what the timeline's clock should give.
 * A test lays out its whole timeline before stepping, because an addition after the first step is
 * refused with an error. Frame counts are often chosen so that one more frame crosses the moment
 * under test, which pins an event to a single frame. Where no length is passed, a frame lasts a
 * thirtieth of a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/tween/TweenFixture.h"

namespace engine::tween::test {
namespace {

using core::LogLevel;
using core::Transform;
using core::Vector3;

class SequenceTest : public TweenFixture {
protected:
    Transform& MakeTransform(const std::string& name = "Tile") { return core::GameObject::Create(name).transform(); }
};

// Up to 1.1 in 0.105 s, back in 0.105 s, six times.
TEST_F(SequenceTest, APulseLoopsAsAWholeAndEndsAfterSixPasses) {
    Transform& target = MakeTransform();
    Sequence pulse = MakeSequence();
    pulse.Append(TransformTweens::ScaleTo(target, Vector3(1.1f, 1.1f, 1), 0.105f))
        .Append(TransformTweens::ScaleTo(target, Vector3(1, 1, 1), 0.105f));
    // The loops and the callback belong to the sequence, so "complete" is noted once after the
    // sixth pass and not at the end of a leg or a pass.
    pulse.SetLoops(6).OnComplete(Note("complete"));
    // A third of a leg: a leg takes 3 frames, a pass 6 and all passes 36. The steps below add up
    // to 3 + 3 + 1 + 2 + 26 = 35, so the last single frame is the one that ends the pulse at 1.26
    // s.
    constexpr double frame = 0.035;
    Frames(3, frame);
    ExpectNear(target.localScale(), {1.1f, 1.1f, 1});
    Frames(3, frame);
    ExpectNear(target.localScale(), {1, 1, 1});
    // The second pass starts from the start values read in the first.
    Frames(1, frame);
    EXPECT_GT(target.localScale().x, 1.0f);
    Frames(2, frame);
    ExpectNear(target.localScale(), {1.1f, 1.1f, 1});
    Frames(26, frame);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_TRUE(journal.empty());
    Frames(1, frame);
    EXPECT_FALSE(pulse.IsActive());
    // Compared exactly: the last frame has to show the end value itself, not one a rounding step
    // short of it.
    EXPECT_EQ(target.localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(journal, (std::vector<std::string>{"complete"}));
}

// Wait, scale up while moving in 0.2 s, wait 0.05 s, scale back in 0.1 s, call back.
TEST_F(SequenceTest, AFlightToAPlaceCallsBackAfterItsDelayAndThreeTenths) {
    Transform& tile = MakeTransform();
    const float delay = 0.1f;
    Sequence flight = MakeSequence();
    // Join starts the move together with the scale before it, at 0.1 s, so the next interval
    // follows at 0.3 s. The timeline is 0.1 + 0.2 + 0.05 + 0.1 = 0.45 s, nine frames of 0.05 s.
    flight.AppendInterval(delay)
        .Append(TransformTweens::ScaleTo(tile, Vector3(1.1f, 1.1f, 1), 0.2f))
        .Join(TransformTweens::LocalMoveTo(tile, Vector3(40, 80, 0), 0.2f).SetEase(Ease::OutQuad))
        .AppendInterval(0.05f)
        .Append(TransformTweens::ScaleTo(tile, Vector3(1, 1, 1), 0.1f))
        .AppendCallback(Note("landed"));
    constexpr double frame = 0.05;
    Frames(2, frame);
    ExpectNear(tile.localPosition(), Vector3());
    Frames(4, frame);
    ExpectNear(tile.localScale(), {1.1f, 1.1f, 1});
    ExpectNear(tile.localPosition(), {40, 80, 0});
    // Eight frames in, at 0.4 s, the scale back is halfway and the callback is still one frame
    // off.
    Frames(2, frame);
    EXPECT_TRUE(journal.empty());
    Frames(1, frame);
    EXPECT_EQ(journal, (std::vector<std::string>{"landed"}));
    EXPECT_EQ(tile.localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(tile.localPosition(), Vector3(40, 80, 0));
}

// Wait 0.7 s, shrink in 0.2 s, wait 0.5 s, call back: 1.4 s, 42 frames at 30 a second.
TEST_F(SequenceTest, AGoldFlightCallsBackAtOnePointFourSeconds) {
    Transform& effect = MakeTransform("Gold");
    Sequence flight = MakeSequence();
    flight.AppendInterval(0.7f)
        .Append(TransformTweens::ScaleTo(effect, Vector3(0.909f, 0.909f, 1), 0.2f))
        .AppendInterval(0.5f)
        .AppendCallback(Note("back to pool"));
    EXPECT_NEAR(flight.Duration(), 1.4f, 1e-6f);
    Frames(21);
    ExpectNear(effect.localScale(), {1, 1, 1});
    // Frame 27 stands at 0.9 s, the end of the shrink. Frame 41 is then at about 1.367 s, just
    // short of the callback.
    Frames(6);
    EXPECT_EQ(effect.localScale(), Vector3(0.909f, 0.909f, 1));
    Frames(14);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"back to pool"}));
    EXPECT_FALSE(flight.IsActive());
}

TEST_F(SequenceTest, ATweenInsideReadsItsStartWhenTheTimelineReachesIt) {
    Sequence sequence = MakeSequence();
    sequence.AppendInterval(0.5f).Append(FloatTween(10, 1).SetEase(Ease::Linear));
    Frames(10);
    // Changed during the wait, after 10 of its 15 frames. The tween must start from 6: at 1 s it
    // is halfway from 6 to 10 and shows 8, where a start read at creation would give 5.
    value = 6;
    Frames(20);
    EXPECT_NEAR(value, 8, 1e-4);
}

// The sequence's ease bends the time of the whole timeline, and the tween's ease then works on
// that bent time. At 0.5 s OutQuad gives 1 - 0.5 * 0.5 = 0.75, so the linear tween inside shows
// 75; without it the timeline runs evenly and shows 50.
TEST_F(SequenceTest, ItsOwnEaseIsLinearUnlessSetAndTheTweensKeepTheirs) {
    float eased = 0;
    MakeSequence().Append(FloatTween(100, 1).SetEase(Ease::Linear));
    Sequence outQuad = MakeSequence();
    outQuad.Append(
        MakeTween<float>([&] { return eased; }, [&](float shown) { eased = shown; }, 100, 1).SetEase(Ease::Linear));
    outQuad.SetEase(Ease::OutQuad);
    Frames(15);
    EXPECT_NEAR(value, 50, 1e-3);
    EXPECT_NEAR(eased, 75, 1e-3);
}

TEST_F(SequenceTest, CallbacksRunOncePerPassInTimelineOrder) {
    Sequence sequence = MakeSequence();
    // InsertCallback takes a time on the timeline and leaves the end where it was, so "end" still
    // falls at 0.5 s. There it shares its moment with the tween's completion, which is noted
    // first.
    sequence.AppendCallback(Note("begin"))
        .Append(FloatTween(1, 0.5f).OnStart(Note("tween start")).OnComplete(Note("tween complete")))
        .InsertCallback(0.25f, Note("quarter"))
        .AppendCallback(Note("end"));
    sequence.SetLoops(2).OnComplete(Note("complete"));
    Frames(2, 0.125);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "tween start", "quarter"}));
    // The first pass takes four frames of 0.125 s and the second four more. A tween inside notes
    // its completion in both passes but its start only in the first, while the sequence completes
    // once.
    Frames(6, 0.125);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "tween start", "quarter", "tween complete", "end", "begin",
                                                 "quarter", "tween complete", "end", "complete"}));
}

TEST_F(SequenceTest, InsertedTweensRunAtTheirTimeAndCanLengthenTheTimeline) {
    float inserted = 0;
    Sequence sequence = MakeSequence();
    // The second tween runs from 0.75 s to 1.75 s, beyond the first one's end at 1 s. Both play
    // side by side for a quarter of a second.
    sequence.Append(FloatTween(10, 1).SetEase(Ease::Linear))
        .Insert(0.75f, MakeTween<float>([&] { return inserted; }, [&](float shown) { inserted = shown; }, 4, 1)
                           .SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.75f);
    Frames(3, 0.25);
    EXPECT_NEAR(inserted, 0, 1e-4);
    // At 1.25 s the inserted tween is halfway to 4, and the first has kept its end value.
    Frames(2, 0.25);
    EXPECT_NEAR(inserted, 2, 1e-4);
    EXPECT_EQ(value, 10);
    Frames(2, 0.25);
    EXPECT_EQ(inserted, 4);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, AYoyoSequencePlaysItsTimelineBack) {
    Sequence sequence = MakeSequence();
    // The callback sits at 1 s, right at the turn, and is counted once for the pass forward and
    // once for the pass back.
    sequence.Append(FloatTween(10, 1).SetEase(Ease::Linear)).AppendCallback(Note("end"));
    sequence.SetLoops(2, LoopType::Yoyo);
    Frames(2, 0.5);
    EXPECT_EQ(value, 10);
    // Half a second into the way back, 10 has dropped to 5.
    Frames(1, 0.5);
    EXPECT_NEAR(value, 5, 1e-4);
    Frames(1, 0.5);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Count("end"), 2);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ASequenceCanHoldASequence) {
    Transform& tile = MakeTransform();
    Sequence inner = MakeSequence();
    inner.Append(TransformTweens::LocalMoveXTo(tile, 10, 0.5f).SetEase(Ease::Linear)).AppendCallback(Note("inner"));
    inner.SetLoops(2);
    Sequence outer = MakeSequence();
    // The inner sequence counts with its loops: 0.5 s of waiting and 2 * 0.5 s make 1.5 s. At 0.75
    // s it is halfway through its first pass, so x is 5.
    outer.AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer"));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    Frames(3, 0.25);
    EXPECT_NEAR(tile.localPosition().x, 5, 1e-4);
    Frames(3, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"inner", "inner", "outer"}));
    EXPECT_EQ(tile.localPosition().x, 10);
}

TEST_F(SequenceTest, KillingStopsTheTimelineAndCompletingRunsTheRest) {
    Sequence stopped = MakeSequence();
    stopped.Append(FloatTween(10, 1)).AppendCallback(Note("stopped end"));
    stopped.OnKill(Note("stopped kill"));
    float other = 0;
    Sequence completed = MakeSequence();
    completed.Append(MakeTween<float>([&] { return other; }, [&](float shown) { other = shown; }, 10, 1))
        .AppendCallback(Note("completed end"));
    completed.SetLoops(2).OnComplete(Note("completed complete"));
    Frames(3);
    stopped.Kill();
    // Completing 0.1 s into the first of two passes plays out both, so its end callback is noted
    // twice before the completion. A plain kill notes only the kill.
    completed.Kill(true);
    // A further second shows that neither timeline goes on or repeats a callback.
    Frames(30);
    EXPECT_LT(value, 10);
    EXPECT_EQ(other, 10);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"stopped kill", "completed end", "completed end", "completed complete"}));
}

TEST_F(SequenceTest, KillByTargetFindsTheSequenceHoldingItsTweens) {
    Transform& tile = MakeTransform();
    Transform& other = MakeTransform("Other");
    Sequence flight = MakeSequence();
    flight.AppendInterval(0.1f)
        .Append(TransformTweens::LocalMoveTo(tile, {10, 0, 0}, 0.5f))
        .AppendCallback(Note("end"));
    TransformTweens::ScaleTo(other, 2, 0.5f);
    // Past the wait of 0.1 s, so the move has begun. The kill finds it by its transform but ends
    // the whole sequence, and the result counts that as one.
    Frames(5);
    EXPECT_EQ(TransformTweens::Kill(tile), 1);
    EXPECT_FALSE(flight.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(other));
    Frames(30);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(other.localScale(), Vector3(2, 2, 2));
}

TEST_F(SequenceTest, ADestroyedTargetInsideEndsTheSequenceSilently) {
    Transform& tile = MakeTransform();
    Sequence flight = MakeSequence();
    flight.AppendInterval(0.5f)
        .Append(TransformTweens::LocalMoveTo(tile, {10, 0, 0}, 0.5f))
        .AppendCallback(Note("end"));
    flight.OnKill(Note("kill")).OnComplete(Note("complete"));
    Frames(2);
    // Destroyed during the wait, before the move has ever run. The frames that follow pass the
    // timeline's end at 1 s, so a surviving sequence would have noted something.
    core::Object::Destroy(tile.gameObject());
    Frames(40);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(flight.IsActive());
}

TEST_F(SequenceTest, ChangesAreRefusedOnceItHasBegunAndForTweensThatCannotJoin) {
    Sequence sequence = MakeSequence();
    sequence.Append(FloatTween(1, 1));
    Tween running = FloatTween(5, 1);
    // One frame is enough for both the sequence and the separate tween to count as begun.
    Frames(1);
    sequence.Append(FloatTween(2, 1)).AppendCallback(Note("late"));
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 2);
    Sequence fresh = MakeSequence();
    // Three more refusals follow the first two: a tween already running, the sequence put into
    // itself, and below a tween that another sequence holds. Each logs one error, which makes
    // five.
    fresh.Append(running).Append(fresh);
    Sequence holder = MakeSequence();
    Tween piece = FloatTween(1, 1);
    holder.Append(piece);
    fresh.Append(piece);
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 5);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "already begun"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "itself"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "already inside"));
    // A tween inside runs with its sequence: it is not killed alone and keeps its length.
    piece.Kill();
    EXPECT_TRUE(piece.IsActive());
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "killed on its own"));
    piece.SetLoops(3).SetDelay(1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "loops of a tween inside a sequence"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "delay of a tween inside a sequence"));
    // Still 1 s: the three loops and the delay were turned down with warnings, since they would
    // shift a timeline that is already laid out.
    EXPECT_FLOAT_EQ(holder.Duration(), 1);
    // A refused tween is left as it was and goes on running by itself.
    EXPECT_TRUE(running.IsActive());
}

TEST_F(SequenceTest, AnEndlessTweenInsidePlaysOnce) {
    // An endless tween would give the timeline no end and "end" no place, so it is cut to one pass
    // of 0.5 s, 15 frames, and a warning is logged.
    MakeSequence().Append(FloatTween(10, 0.5f).SetLoops(-1)).AppendCallback(Note("end"));
    Frames(15);
    EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "endless"));
}

TEST_F(SequenceTest, ASequenceKilledFromItsOwnCallbacksStops) {
    // The callbacks hold the handles by reference, so both variables have to outlive the frames
    // stepped below.
    Sequence completed;
    completed = MakeSequence();
    // Completing from the first callback, at time 0, still runs what lies ahead: the tween jumps
    // to 10 and "end" is noted before "kill".
    completed.AppendCallback([&] { completed.Kill(true); }).Append(FloatTween(10, 1)).AppendCallback(Note("end"));
    completed.OnKill(Note("kill"));
    float other = 0;
    Sequence stopped;
    stopped = MakeSequence();
    // Killed from the first update of its own tween, the sequence goes no further: its end
    // callback is not reached and the value stays below 10.
    stopped.Append(MakeTween<float>([&] { return other; }, [&](float shown) { other = shown; }, 10, 1).OnUpdate([&] {
        stopped.Kill();
    }));
    stopped.AppendCallback(Note("stopped end")).OnKill(Note("stopped kill"));
    Frames(3);
    EXPECT_EQ(value, 10);
    EXPECT_LT(other, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"end", "kill", "stopped kill"}));
    EXPECT_FALSE(completed.IsActive());
    EXPECT_FALSE(stopped.IsActive());
}

}  // namespace
}  // namespace engine::tween::test
