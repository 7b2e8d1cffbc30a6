/*
 * Checks how messages from the host come back to the engine, and how the scripted host records
 * calls and plays answers and replies. Send and Post only queue a method name with a text;
 * StepFrames then delivers them to the recorder, which keeps them in received or runs a handler
 * registered for that name. Replies set with OnCall also wait for a frame, whether they are
 * immediate or delayed. The tests therefore act first, step the app's frames and then look at what
 * arrived.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/HostCallbackQueue.h"
#include "engine/host/ScriptedHost.h"
#include "tests/host/CallbackRecorder.h"
#include "tests/support/HeadlessApp.h"

namespace engine::host {
namespace {

using core::LogLevel;
using host_testing::CallbackRecorder;
using Received = CallbackRecorder::Received;
using Reply = ScriptedHost::Reply;

class HostCallbacks : public ::testing::Test {
protected:
    support::HeadlessApp app;
    ScriptedHost& host = app.Host();
    // Only the names listed here are recorded. A test that sends another name relies on it being
    // unknown to the recorder.
    CallbackRecorder& recorder =
        CallbackRecorder::Create({"LoginFail", "onConsumeFailed", "onBillingServiceConnected"});
};

TEST_F(HostCallbacks, ArriveByNameOnTheNextFrameNeverInsideThePost) {
    host.Send("onConsumeFailed", "USER_CANCELED");
    host.Send("LoginFail");
    EXPECT_TRUE(recorder.received.empty());

    app.StepFrames(1);
    // One frame empties the queue in the order of posting, and a message sent without a text
    // arrives with an empty one.
    EXPECT_EQ(recorder.received, (std::vector<Received>{{"onConsumeFailed", "USER_CANCELED"}, {"LoginFail", ""}}));
    EXPECT_EQ(app.HostCallbacks().Pending(), 0u);
}

TEST_F(HostCallbacks, OnePostedWhileTheyAreDeliveredWaitsForTheNextFrame) {
    // The handler takes the place of recording, so received stays empty in the first frame
    // although LoginFail was delivered. Its own post has to wait: if it joined the same delivery,
    // handlers that post to each other could keep a frame from ending.
    recorder.RegisterMethod("LoginFail", [this] { host.Send("onConsumeFailed", "ERROR"); });
    host.Send("LoginFail");
    app.StepFrames(1);
    EXPECT_TRUE(recorder.received.empty());
    app.StepFrames(1);
    EXPECT_EQ(recorder.received, (std::vector<Received>{{"onConsumeFailed", "ERROR"}}));
}

TEST_F(HostCallbacks, AnUnknownMethodOrAMissingReceiverIsAWarningNamingTheMethodOnly) {
    host.Send("OnSecretArrived", "token-abc");
    app.StepFrames(1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "OnSecretArrived"));

    // The recorder must not be used past this point, so the checks below read only the logs.
    core::Object::DestroyImmediate(recorder.gameObject());
    host.Send("onConsumeFailed", "token-def");
    app.StepFrames(1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "onConsumeFailed"));
    // Both texts begin with token-, so one search covers the unknown method and the missing
    // receiver.
    EXPECT_FALSE(app.Logs().Contains("token-")) << "a callback's text may be a secret";
}

TEST_F(HostCallbacks, PostsFromOtherThreadsAllArriveInEachThreadsOrder) {
    // Needs no lock: the threads only post, and the handler that fills it runs in StepFrames after
    // they have been joined.
    std::vector<std::string> sent;
    recorder.RegisterMethod("onBillingServiceConnected", [&sent](std::string_view text) { sent.emplace_back(text); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < 200; ++i)
                app.HostCallbacks().Post("onBillingServiceConnected", std::to_string(t) + ":" + std::to_string(i));
        });
    }
    // Joining first puts all 4 * 200 = 800 messages in the queue before the single frame that
    // delivers them.
    for (std::thread& thread : threads) thread.join();
    app.StepFrames(1);

    ASSERT_EQ(sent.size(), 800u);
    // next[t] is the number expected next from thread t. The threads may mix freely, but after
    // "2:17" the next text that starts with 2 must be "2:18", so a lost, doubled or swapped
    // message shows.
    std::vector<int> next(4, 0);
    for (const std::string& text : sent) {
        // Reading one digit is enough because t runs from 0 to 3.
        const int t = text[0] - '0';
        EXPECT_EQ(text.substr(2), std::to_string(next[t]++));
    }
}

TEST_F(HostCallbacks, TheNewestQueueIsCurrentUntilItGoes) {
    EXPECT_EQ(HostCallbackQueue::Current(), &app.HostCallbacks());
    {
        // Becomes current when constructed and hands that role back to the app's queue when
        // destroyed at the end of the block.
        HostCallbackQueue inner;
        EXPECT_EQ(HostCallbackQueue::Current(), &inner);
    }
    EXPECT_EQ(HostCallbackQueue::Current(), &app.HostCallbacks());
}

TEST_F(HostCallbacks, TheScriptedHostKeepsAJournalWithFrameAndTime) {
    app.StepFrames(3);
    host.Call("buyGood", {"p1"});
    app.StepSeconds(1);
    host.Call("removeNotification", {4});

    ASSERT_EQ(host.Journal().size(), 2u);
    EXPECT_EQ(host.Journal()[0].method, "buyGood");
    EXPECT_EQ(host.Journal()[0].arguments, std::vector<HostValue>{"p1"});
    EXPECT_EQ(host.Journal()[0].frame, 3);
    // One second is 30 frames here: 3 + 30 = 33.
    EXPECT_EQ(host.Journal()[1].frame, 33);
    EXPECT_NEAR(host.Journal()[1].time - host.Journal()[0].time, 1.0, 1e-6);
    EXPECT_EQ(host.CountOf("buyGood"), 1u);
}

TEST_F(HostCallbacks, OnceAnswersComeFirstInOrderThenTheStickyOne) {
    EXPECT_EQ(host.Call("getLanguageAndCountry"), HostValue("")) << "nothing canned: the neutral answer";
    host.Answer("getLanguageAndCountry", "fr_FR");
    // Goes ahead of fr_FR although that was set first. Each AnswerOnce is used up by one call, in
    // order, and then fr_FR answers from the third call on.
    host.AnswerOnce("getLanguageAndCountry", "");
    host.AnswerOnce("getLanguageAndCountry", "de_DE");
    EXPECT_EQ(host.Call("getLanguageAndCountry"), HostValue(""));
    EXPECT_EQ(host.Call("getLanguageAndCountry"), HostValue("de_DE"));
    EXPECT_EQ(host.Call("getLanguageAndCountry"), HostValue("fr_FR"));
    EXPECT_EQ(host.Call("getLanguageAndCountry"), HostValue("fr_FR"));
}

TEST_F(HostCallbacks, RepliesArriveDuringTheCallsFrameOrAfterFramesOrSeconds) {
    // The text is built from the call's own arguments, so "p1" comes back as "no p1".
    host.OnCall("buyGood", Reply::DuringCall("onConsumeFailed").WithText([](const std::vector<HostValue>& arguments) {
        return "no " + arguments[0].AsText();
    }));
    host.OnCall("gameLogin", Reply::AfterFrames(3, "LoginFail"));
    host.OnCall("startConnectBilling", Reply::AfterSeconds(0.5, "onBillingServiceConnected", "true"));

    host.Call("buyGood", {"p1"});
    host.Call("gameLogin");
    host.Call("startConnectBilling");
    EXPECT_TRUE(recorder.received.empty()) << "never inside the call";

    app.StepFrames(1);
    // Even a DuringCall reply goes through the queue, so its earliest moment is the next frame.
    EXPECT_EQ(recorder.Methods(), std::vector<std::string>{"onConsumeFailed"});
    EXPECT_EQ(recorder.received[0].text, "no p1");
    app.StepFrames(2);
    EXPECT_EQ(recorder.Methods(), (std::vector<std::string>{"onConsumeFailed", "LoginFail"}));
    // Counted from the call at frame 0: one step and then two more make frame 3.
    EXPECT_EQ(recorder.received[1].frame, 3);
    // At 30 frames a second 0.5 s is 15 frames: 3 have run, 9 run here and the last 3 below.
    app.StepSeconds(0.3);  // 12 frames since the call
    EXPECT_EQ(recorder.received.size(), 2u);
    app.StepSeconds(0.1);  // the fifteenth frame reaches 0.5 s
    EXPECT_EQ(recorder.Methods().back(), "onBillingServiceConnected");
}

}  // namespace
}  // namespace engine::host
