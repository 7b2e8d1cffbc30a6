/*
 * Checks calls that a behaviour asks for by method name: once after a delay, repeating, or at
 * once. Methods are registered in Caller's constructor, and its counter and text list show what
 * arrived. Delays run on scaled game time, which moves as the application steps, so the tests
 * count frames at 30 a second instead of waiting. Refused requests are seen through the captured
 * log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CoreTest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace engine::core::test {
namespace {

// Registers "Ping" (counts), "Fail" (throws) and "Say" (takes text).
class Caller : public Behaviour {
public:
    Caller() {
        RegisterMethod("Ping", [this] { ++pings; });
        RegisterMethod("Fail", []() { throw std::runtime_error("delayed call broke"); });
        // Copies the text into a string, since a view needn't stay valid after the call.
        RegisterMethod("Say", [this](std::string_view text) { heard.emplace_back(text); });
    }

    int pings = 0;
    std::vector<std::string> heard;
};

class DelayedCallTest : public CoreTest {
public:
    // Steps app directly, so no "frame" marks go into the journal.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app.Step();
    }

    // Base classes are built first, so app already exists when this initializer creates the
    // object. The reference dangles once the object is destroyed.
    Caller& caller = Make("Caller").AddComponent<Caller>();
};

struct DelayCase {
    // Becomes part of the test name, so it must be unique and made of characters GoogleTest
    // accepts there.
    const char* name;
    float delay;
    // The frame in which the call comes, counting from 1; the test runs one frame fewer and
    // expects no call yet.
    int framesBeforeCall;
};

class InvokeLaterTest : public DelayedCallTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(InvokeLaterTest, CallsOnceWhenTheDelayHasPassed) {
    const DelayCase& c = GetParam();
    caller.InvokeLater("Ping", c.delay);
    EXPECT_TRUE(caller.IsInvoking("Ping"));
    Frames(c.framesBeforeCall - 1);
    EXPECT_EQ(caller.pings, 0);
    Frames(1);
    EXPECT_EQ(caller.pings, 1);
    EXPECT_FALSE(caller.IsInvoking("Ping"));
    // Ten more frames show that the call doesn't repeat.
    Frames(10);
    EXPECT_EQ(caller.pings, 1);
}

// 30 frames a second: 0.1 s is 3 frames. Nothing is called inside the frame that asked.
const DelayCase delayCases[] = {
    {"Zero", 0, 1},
    {"Negative", -1, 1},
    {"TenthOfASecond", 0.1f, 3},
    {"OneSecond", 1, 30},
};

INSTANTIATE_TEST_SUITE_P(DelayedCall, InvokeLaterTest, ::testing::ValuesIn(delayCases),
                         [](const ::testing::TestParamInfo<DelayCase>& info) { return info.param.name; });

TEST_F(DelayedCallTest, RepeatingCallsUntilCancelled) {
    // The first call comes after 0.1 s, which is frame 3, and the next ones 0.2 s or 6 frames
    // apart, at frames 9 and 15.
    caller.InvokeRepeating("Ping", 0.1f, 0.2f);
    Frames(3);
    EXPECT_EQ(caller.pings, 1);
    Frames(6);
    EXPECT_EQ(caller.pings, 2);
    Frames(6);
    EXPECT_EQ(caller.pings, 3);
    caller.CancelInvoke("Ping");
    EXPECT_FALSE(caller.IsInvoking("Ping"));
    Frames(30);
    EXPECT_EQ(caller.pings, 3);
}

TEST_F(DelayedCallTest, RepeatingNeedsAPositiveInterval) {
    // The zero interval is the reason for the refusal, as a zero delay is accepted elsewhere.
    // Nothing is scheduled, not even a first call.
    caller.InvokeRepeating("Ping", 0, 0);
    EXPECT_FALSE(caller.IsInvoking());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "interval"));
}

TEST_F(DelayedCallTest, CancelInvokeWithoutNameCancelsAllOfThisBehaviourOnly) {
    // Has a call pending under the same name, so cancelling by name alone instead of by behaviour
    // would show.
    Caller& other = Make("Other").AddComponent<Caller>();
    caller.InvokeLater("Ping", 0.1f);
    caller.InvokeRepeating("Ping", 0.1f, 0.1f);
    other.InvokeLater("Ping", 0.1f);
    caller.CancelInvoke();
    EXPECT_FALSE(caller.IsInvoking());
    EXPECT_TRUE(other.IsInvoking("Ping"));
    Frames(5);
    EXPECT_EQ(caller.pings, 0);
    EXPECT_EQ(other.pings, 1);
}

TEST_F(DelayedCallTest, CallsDieWithTheirObject) {
    // After the object is gone, caller must not be touched; this Ref can still be asked and then
    // reads as false.
    Ref<Caller> watched = caller;
    caller.InvokeLater("Ping", 0.1f);
    caller.InvokeRepeating("Ping", 0, 0.1f);
    Object::Destroy(caller.gameObject());
    Frames(10);
    EXPECT_FALSE(watched);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

TEST_F(DelayedCallTest, UnknownMethodIsRefused) {
    caller.InvokeLater("Missing", 0.1f);
    EXPECT_FALSE(caller.IsInvoking("Missing"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "'Missing'"));
}

TEST_F(DelayedCallTest, ScaledTimeHoldsCallsWhilePaused) {
    Time::SetTimeScale(0);
    caller.InvokeLater("Ping", 0.1f);
    // With a time scale of 0 these frames add no game time, so the full 3 frames are still to come
    // after the scale returns to 1.
    Frames(30);
    EXPECT_EQ(caller.pings, 0);
    Time::SetTimeScale(1);
    Frames(3);
    EXPECT_EQ(caller.pings, 1);
}

TEST_F(DelayedCallTest, CallsRunOnDisabledBehavioursAndInactiveObjects) {
    // The two states are tried one after the other, first a disabled behaviour and then an
    // inactive object too, and each adds one ping.
    caller.SetEnabled(false);
    caller.InvokeLater("Ping", 0);
    Frames(1);
    caller.gameObject().SetActive(false);
    caller.InvokeLater("Ping", 0);
    Frames(1);
    EXPECT_EQ(caller.pings, 2);
}

TEST_F(DelayedCallTest, ThrowingCallIsLoggedAndOthersStillRun) {
    // Asked for before Ping, so an exception that escaped would keep Ping from running in that
    // frame.
    caller.InvokeLater("Fail", 0);
    caller.InvokeLater("Ping", 0);
    Frames(1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "delayed call broke"));
    EXPECT_EQ(caller.pings, 1);
}

TEST_F(DelayedCallTest, MethodsByNameWithAndWithoutText) {
    EXPECT_TRUE(caller.InvokeMethod("Say", "hello"));
    // A method without a parameter drops the text, and one that takes text gets an empty string if
    // none is given. These calls run at once, with no frame in between.
    EXPECT_TRUE(caller.InvokeMethod("Ping", "ignored"));
    EXPECT_TRUE(caller.InvokeMethod("Say"));
    EXPECT_FALSE(caller.InvokeMethod("Missing"));
    EXPECT_TRUE(caller.HasMethod("Ping"));
    EXPECT_EQ(caller.pings, 1);
    EXPECT_EQ(caller.heard, (std::vector<std::string>{"hello", ""}));
}

TEST_F(DelayedCallTest, SendMessageReachesEveryBehaviourOfTheObject) {
    // A second behaviour of the same type on the same object; the message must reach both, not
    // stop at the first that knows the method. The result is false when none knows it.
    Caller& second = caller.gameObject().AddComponent<Caller>();
    EXPECT_TRUE(caller.gameObject().SendMessage("Say", "{\"ok\":true}"));
    EXPECT_FALSE(caller.gameObject().SendMessage("Missing"));
    EXPECT_EQ(caller.heard, std::vector<std::string>{"{\"ok\":true}"});
    EXPECT_EQ(second.heard, std::vector<std::string>{"{\"ok\":true}"});
}

}  // namespace
}  // namespace engine::core::test
