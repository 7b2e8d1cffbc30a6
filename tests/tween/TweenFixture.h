/*
 * Gives tests a program stepped by hand and simple ways to observe it. Google Test builds a new
 * fixture for each test, so the value starts at 0 and the journal empty.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "tests/support/HeadlessApp.h"

namespace engine::tween::test {

// A headless program, a float that tweens drive, and a journal that callbacks write to.
class TweenFixture : public ::testing::Test {
protected:
    // Tweens made here all write the one `value`, so two running together overwrite each other;
    // tests that need both use a variable of their own.
    Tween FloatTween(float end, float duration) {
        return MakeTween<float>([this] { return value; }, [this](float shown) { value = shown; }, end, duration);
    }

    // Writes `entry` to the journal when called.
    std::function<void()> Note(std::string entry) {
        return [this, entry] { journal.push_back(entry); };
    }

    int Count(const std::string& entry) const {
        int count = 0;
        for (const std::string& noted : journal) count += noted == entry;
        return count;
    }

    void Frames(int count) { app.StepFrames(count); }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) app.StepFrame(seconds);
    }

    support::HeadlessApp app;
    float value = 0;
    std::vector<std::string> journal;
};

// The tolerance holds for each axis by itself, not for the distance.
inline void ExpectNear(core::Vector3 actual, core::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::tween::test
