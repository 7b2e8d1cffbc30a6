/*
 * Checks a seeded random generator for repeatability, range limits and even spread. The generator
 * is static state shared by all callers, so each test seeds it before drawing. With a fixed seed
 * the draws repeat, which keeps the statistical limits from failing by chance from run to run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::core::Random;
using engine::core::Vector2;

// Mixes every kind of draw, five numbers in each of eight rounds, so one that ignored the seed
// would break the comparison of equal seeds.
std::vector<float> Draws(std::uint64_t seed) {
    Random::Seed(seed);
    std::vector<float> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Range(-5.0f, 5.0f));
        draws.push_back(Random::Value());
        const Vector2 point = Random::InsideUnitCircle();
        draws.push_back(point.x);
        draws.push_back(point.y);
    }
    return draws;
}

TEST(Random, SameSeedSameSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

TEST(Random, IntRangeExcludesMaxAndCoversTheRest) {
    Random::Seed(7);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 6000; ++i) {
        const int value = Random::Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        // Shifts -3..2 to the indexes 0..5.
        ++counts[static_cast<std::size_t>(value + 3)];
    }
    // Each of six values near 1000 times; a biased or stuck draw falls far outside.
    for (int count : counts) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

TEST(Random, IntRangeEdges) {
    Random::Seed(1);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(9, 10), 9);
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, doesn't fit in an int.
        const int value = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(value, INT32_MAX);
    }
}

TEST(Random, FloatsStayInTheirClosedRange) {
    Random::Seed(3);
    // Each starts at the opposite end, so the first draws replace both.
    float low = 1, high = 0;
    for (int i = 0; i < 10000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
        // Float bounds may come in reverse order, unlike the int ones.
        const float ranged = Random::Range(2.0f, -2.0f);
        ASSERT_GE(ranged, -2.0f);
        ASSERT_LE(ranged, 2.0f);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, InsideUnitCircleFillsTheDisc) {
    Random::Seed(11);
    // About 2000 of the 4000 points are expected here; the limits allow 200 either way.
    int outerRing = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vector2 point = Random::InsideUnitCircle();
        ASSERT_LE(point.x * point.x + point.y * point.y, 1.0f);
        if (point.Length() > std::sqrt(0.5f)) ++outerRing;
    }
    // Uniform over the area: half the points lie beyond radius sqrt(1/2).
    EXPECT_GT(outerRing, 1800);
    EXPECT_LT(outerRing, 2200);
}

}  // namespace
