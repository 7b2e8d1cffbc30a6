/*
 * Checks the easing curves by value and by name. One table pins single curves at their halfway
 * point, two loops walk the whole enum to test the ends, and the last tests cover the lookup from
 * text, including its fallback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

namespace engine::tween::test {
namespace {

// An ease and its expected value at progress 0.5. OutQuart, for example, is 1 - 0.5^4 = 0.9375;
// OutBack passes 1 on its way, so results are not limited to 0..1.
struct EasePoint {
    Ease ease;
    float half;
};

class EaseAtHalf : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAtHalf, HasItsValue) { EXPECT_NEAR(EaseValue(GetParam().ease, 0.5f), GetParam().half, 1e-5f); }

INSTANTIATE_TEST_SUITE_P(Eases, EaseAtHalf,
                         ::testing::Values(EasePoint{Ease::Linear, 0.5f}, EasePoint{Ease::OutQuad, 0.75f},
                                           EasePoint{Ease::InCubic, 0.125f}, EasePoint{Ease::OutQuart, 0.9375f},
                                           EasePoint{Ease::OutQuint, 0.96875f}, EasePoint{Ease::OutSine, 0.70711f},
                                           EasePoint{Ease::OutBack, 1.0876975f}, EasePoint{Ease::OutBounce, 0.765625f},
                                           EasePoint{Ease::InQuad, 0.25f}, EasePoint{Ease::InOutCubic, 0.5f},
                                           EasePoint{Ease::InOutBounce, 0.5f}, EasePoint{Ease::InOutElastic, 0.5f},
                                           EasePoint{Ease::OutExpo, 0.96875f}, EasePoint{Ease::InCirc, 0.1339746f}));

// The loops below count from 0 up to this value, so the enum must have no gaps. An ease added
// after it is not tested until this constant moves.
constexpr Ease lastEase = Ease::InOutBounce;

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i <= static_cast<int>(lastEase); ++i) {
        const auto ease = static_cast<Ease>(i);
        // Adds the enum's number to a failure message, since the loop would otherwise hide which
        // ease failed.
        SCOPED_TRACE(i);
        EXPECT_EQ(EaseValue(ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1), 1.0f);
        // Outside 0..1 the progress is clamped.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
        // NaN fails every comparison, so a plain min/max clamp can let it through; it has to come
        // out as 0.
        EXPECT_EQ(EaseValue(ease, std::nanf("")), 0.0f);
    }
}

// Catches a jump hidden by exact end values. OutExpo as 1 - 2^(-10t) gives only 0.999 near the
// end, a step small enough for the 0.01 allowed.
TEST(EaseTest, EveryEaseIsContinuousNearItsEnds) {
    for (int i = 0; i <= static_cast<int>(lastEase); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_NEAR(EaseValue(ease, 1e-6f), 0.0f, 0.01f);
        EXPECT_NEAR(EaseValue(ease, 1 - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(EaseTest, NamesFindTheirEaseInAnyCase) {
    EXPECT_EQ(EaseFromName("Linear"), Ease::Linear);
    EXPECT_EQ(EaseFromName("outquint"), Ease::OutQuint);
    EXPECT_EQ(EaseFromName("INOUTBACK"), Ease::InOutBack);
    EXPECT_EQ(EaseFromName("OutBounce"), Ease::OutBounce);
}

TEST(EaseTest, AnUnknownNameWarnsAndGivesTheDefault) {
    // Must exist before the lookups to catch their warnings. Each failed lookup logs its own, with
    // no merging of repeats.
    core::LogCapture logs;
    EXPECT_EQ(EaseFromName("OutWobble"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName(""), Ease::OutQuad);
    EXPECT_EQ(logs.Count(core::LogLevel::Warning), 2);
    EXPECT_TRUE(logs.Contains(core::LogLevel::Warning, "OutWobble"));
}

}  // namespace
}  // namespace engine::tween::test
