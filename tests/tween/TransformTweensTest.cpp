/*
 * Tweens position, scale and rotation of real transforms and checks where they stand partway and
 * at the end, along with the paths and shakes that drive them. Most cases step frames through the
 * shared fixture; the path cases build a path directly and ask it for points, with no program
 * running. Tweens made from a transform carry it as their target, which is what killing by
 * transform and ending on its destruction rest on. The shake cases also depend on the shared
 * random generator, which their helper seeds before each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"
#include "tests/tween/TweenFixture.h"

namespace engine::tween::test {
namespace {

using core::LogLevel;
using core::Transform;
using core::Vector3;

class TransformTweensTest : public TweenFixture {
protected:
    Transform& Make(const std::string& name = "Tile", Transform* parent = nullptr) {
        return core::GameObject::Create(name, parent).transform();
    }
};

TEST_F(TransformTweensTest, MoveToReachesAWorldPositionUnderAParent) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({100, 0, 0});
    parent.SetLocalScale({2, 2, 1});
    Transform& child = Make("Child", &parent);
    TransformTweens::MoveTo(child, {300, 40, 0}, 0.5f);
    Frames(15);
    // The target is a world position, so the parent is undone for the local one: x is (300 - 100)
    // / 2 = 100 and y is 40 / 2 = 20.
    ExpectNear(child.position(), {300, 40, 0});
    ExpectNear(child.localPosition(), {100, 20, 0});
}

TEST_F(TransformTweensTest, SingleAxisTweensLeaveTheOtherAxesAlone) {
    Transform& tile = Make();
    // The resting axes hold values other than 0 and 1, so an axis overwritten with a default would
    // show.
    tile.SetLocalPosition({0, 7, 3});
    tile.SetLocalScale({1, 2, 3});
    TransformTweens::LocalMoveXTo(tile, 50, 1).SetEase(Ease::Linear);
    TransformTweens::ScaleXTo(tile, 0, 1).SetEase(Ease::Linear);
    Frames(15);
    ExpectNear(tile.localPosition(), {25, 7, 3});
    ExpectNear(tile.localScale(), {0.5f, 2, 3});
    Frames(15);
    EXPECT_EQ(tile.localPosition(), Vector3(50, 7, 3));
    EXPECT_EQ(tile.localScale(), Vector3(0, 2, 3));
}

TEST_F(TransformTweensTest, UniformScaleSetsAllThreeAxes) {
    Transform& tile = Make();
    TransformTweens::ScaleTo(tile, 1.25f, 0.05f);
    // 0.05 s is one and a half frames: the second frame runs past the end and must still stop
    // exactly on 1.25.
    Frames(2);
    EXPECT_EQ(tile.localScale(), Vector3(1.25f, 1.25f, 1.25f));
}

TEST_F(TransformTweensTest, RotateByAddsToTheAngleAndTravelsTheWholeTurn) {
    Transform& tile = Make();
    tile.SetLocalEulerAngles({0, 0, 30});
    // The turn is added to the start, 30 - 360 = -330, and the angle read back is not wrapped into
    // one turn. Halfway it shows 30 - 180 = -150.
    TransformTweens::LocalRotateBy(tile, -360, 1).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(tile.localEulerAngles().z, -150, 1e-3);
    Frames(15);
    EXPECT_EQ(tile.localEulerAngles().z, -330);
    Transform& other = Make("Other");
    other.SetLocalEulerAngles({0, 0, 10});
    // From 10 to 370 is the same heading, so a shortest way would not move at all. The tween goes
    // by the numbers and passes 190 halfway.
    TransformTweens::LocalRotateTo(other, 370, 1).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(other.localEulerAngles().z, 190, 1e-3);
}

TEST_F(TransformTweensTest, ALinearPathRunsAtConstantSpeedAndEndsOnItsLastPoint) {
    Transform& tile = Make();
    // 10 along x, then 30 up: 40 in all.
    TransformTweens::LocalPathTo(tile, {{10, 0, 0}, {10, 30, 0}}, 1).SetEase(Ease::Linear);
    // Half of the length, 20, is 10 along x and then 10 up. After 18 frames it is 0.6 * 40 = 24,
    // which leaves 14 for the second leg.
    Frames(15);
    ExpectNear(tile.localPosition(), {10, 10, 0});
    Frames(3);
    ExpectNear(tile.localPosition(), {10, 14, 0});
    Frames(12);
    EXPECT_EQ(tile.localPosition(), Vector3(10, 30, 0));
}

TEST_F(TransformTweensTest, AnEntryPathOfElevenPointsWithATurnLandsUpright) {
    Transform& tile = Make();
    tile.SetLocalPosition({0, 0, 0});
    tile.SetLocalEulerAngles({0, 0, 45});
    std::vector<Vector3> points;
    // The point for i = 0 is the start position itself, so the path opens with a piece of no
    // length and has to cope with it. For i = 5 the point is (7.5, 2.5).
    for (int i = 0; i <= 10; ++i) {
        const float t = i / 10.0f;
        // A quadratic curve from (0, 0) through (10, 0) to (10, 10).
        points.emplace_back(2 * (1 - t) * t * 10 + t * t * 10, t * t * 10, 0);
    }
    Sequence entry = MakeSequence();
    // The turn joins the path with the same length and ease, so both land together at 0.2 + 0.8 =
    // 1 s, frame 30, and 45 - 45 leaves the tile upright.
    entry.AppendInterval(0.2f)
        .Append(TransformTweens::LocalPathTo(tile, points, 0.8f, PathType::Linear, 10).SetEase(Ease::OutQuart))
        .Join(TransformTweens::LocalRotateBy(tile, -45, 0.8f).SetEase(Ease::OutQuart))
        .AppendCallback(Note("shadow"));
    Frames(29);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"shadow"}));
    EXPECT_EQ(tile.localPosition(), Vector3(10, 10, 0));
    EXPECT_EQ(tile.localEulerAngles().z, 0);
}

TEST(TweenPathTest, MeasuresByLength) {
    // The pieces are 5 and 10 long. A share of 0.2 is 3 units, three fifths of the first piece;
    // two thirds is 10 units, 5 into the second.
    const TweenPath path({0, 0, 0}, {{3, 4, 0}, {3, 4, 10}}, PathType::Linear, 10);
    EXPECT_FLOAT_EQ(path.Length(), 15);
    ExpectNear(path.PointAt(0), {0, 0, 0});
    ExpectNear(path.PointAt(0.2f), {1.8f, 2.4f, 0});
    ExpectNear(path.PointAt(2.0f / 3), {3, 4, 5});
    EXPECT_EQ(path.PointAt(1), Vector3(3, 4, 10));
    // Shares outside 0 to 1 are held at the nearer end.
    EXPECT_EQ(path.PointAt(1.5f), Vector3(3, 4, 10));
    EXPECT_EQ(path.PointAt(-1), Vector3(0, 0, 0));
}

TEST(TweenPathTest, SamplesCubicSegmentsAtTheResolution) {
    // Controls on the line make a straight segment, sampled into equal lengths.
    const TweenPath straight({0, 0, 0}, {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, PathType::CubicBezier, 10);
    EXPECT_NEAR(straight.Length(), 30, 1e-3);
    ExpectNear(straight.PointAt(0.5f), {15, 0, 0});
    // A bent one is longer than its chord and still ends exactly.
    const TweenPath bent({0, 0, 0}, {{0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, PathType::CubicBezier, 20);
    EXPECT_GT(bent.Length(), 10);
    // The curve must be shorter than the way over its controls, 10 + 10 + 10.
    EXPECT_LT(bent.Length(), 30);
    // The curve is symmetric, so half its length is also its middle, (5, 7.5). The wider tolerance
    // allows for measuring it along straight samples.
    ExpectNear(bent.PointAt(0.5f), {5, 7.5f, 0}, 0.05f);
    EXPECT_EQ(bent.PointAt(1), Vector3(10, 0, 0));
}

TEST(TweenPathTest, BadCubicPointsAreLoggedAndJoinedStraight) {
    // Made before the path, so that it catches the error logged during construction.
    core::LogCapture logs;
    // Two points cannot fill a cubic segment. The path falls back to straight pieces of 10 and 10
    // instead of coming out empty.
    const TweenPath path({0, 0, 0}, {{10, 0, 0}, {10, 10, 0}}, PathType::CubicBezier, 10);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "three"));
    EXPECT_FLOAT_EQ(path.Length(), 20);
    // With no points the path is just its start, whatever share is asked for.
    const TweenPath empty({1, 2, 3}, {}, PathType::Linear, 10);
    EXPECT_EQ(empty.PointAt(0.5f), Vector3(1, 2, 3));
}

class ShakeTest : public TransformTweensTest {
protected:
    // Shakes a fresh transform at rest on (5, 5, 2) and records every frame's position.
    std::vector<Vector3> Shake(std::uint64_t seed, bool fadeOut = true) {
        // Seeded right before the shake, so that its random draws depend on the seed alone and not
        // on earlier runs.
        core::Random::Seed(seed);
        Transform& box = Make("Box");
        box.SetLocalPosition({5, 5, 2});
        TransformTweens::ShakePosition(box, 0.2f, 1, 10, 90, false, fadeOut);
        std::vector<Vector3> seen;
        // Six frames cover the shake and two more show that it stays at rest afterwards.
        for (int i = 0; i < 8; ++i) {
            Frames(1);
            seen.push_back(box.localPosition());
        }
        return seen;
    }
};

TEST_F(ShakeTest, StaysWithinItsStrengthAndEndsExactlyAtRest) {
    const std::vector<Vector3> seen = Shake(7);
    // Guards against a shake that does nothing, which would pass the checks on distance and z.
    bool moved = false;
    for (const Vector3& position : seen) {
        EXPECT_LE(Vector3::Distance(position, {5, 5, 2}), 1.0001f);
        EXPECT_EQ(position.z, 2);
        moved = moved || position != Vector3(5, 5, 2);
    }
    EXPECT_TRUE(moved);
    // Six frames make 0.2 s.
    EXPECT_EQ(seen[5], Vector3(5, 5, 2));
    EXPECT_EQ(seen.back(), Vector3(5, 5, 2));
}

TEST_F(ShakeTest, RepeatsWithTheSameSeed) {
    const std::vector<Vector3> first = Shake(99);
    const std::vector<Vector3> again = Shake(99);
    // A different seed has to give a different course; otherwise a shake that ignored the
    // generator would pass as repeatable.
    const std::vector<Vector3> other = Shake(100);
    float apart = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Frame lengths summed at a later time round differently in the last bit.
        ExpectNear(again[i], first[i]);
        apart = std::max(apart, Vector3::Distance(other[i], first[i]));
    }
    EXPECT_GT(apart, 0.1f);
}

TEST_F(TransformTweensTest, KillFindsEveryTweenOfTheTransformOnly) {
    Transform& tile = Make();
    Transform& other = Make("Other");
    TransformTweens::LocalMoveTo(tile, {10, 0, 0}, 1).OnKill(Note("move"));
    TransformTweens::ScaleTo(tile, 2, 1).OnKill(Note("scale"));
    TransformTweens::ScaleTo(other, 2, 0.5f);
    Frames(3);
    // Both tweens of this transform go, in the order they were made, while the other transform's
    // tween is left for the kill below.
    EXPECT_EQ(TransformTweens::Kill(tile), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"move", "scale"}));
    EXPECT_FALSE(Tweens::IsTweening(tile));
    // The address of the transform serves as the identity here. Completing on the kill puts the
    // scale straight to its end.
    EXPECT_EQ(Tweens::Kill(&other, true), 1);
    EXPECT_EQ(other.localScale(), Vector3(2, 2, 2));
}

TEST_F(TransformTweensTest, ADestroyedTransformEndsItsTweensWithoutErrors) {
    Transform& tile = Make();
    TransformTweens::LocalPathTo(tile, {{10, 0, 0}}, 1).OnComplete(Note("complete"));
    TransformTweens::ShakePosition(tile, 1).OnKill(Note("kill"));
    Frames(2);
    core::Object::Destroy(tile.gameObject());
    // More than the full second, so a tween still running would have completed and noted it.
    Frames(40);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine::tween::test
