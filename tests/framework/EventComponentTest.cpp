/*
 * Checks how events travel from Fire to their handlers: an argument taken from the reference pool
 * waits in the component's queue, is handed to the matching handlers when a frame is stepped, and
 * then goes back to the pool. The fixture supplies an app to step and a component living on its
 * own game object. Most handlers append to one shared list, so comparing that list shows who was
 * called, in what order and in which frame. Pool counts, queue size and captured log lines cover
 * what the handlers cannot see.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/framework/EventComponent.h"
#include "engine/framework/ReferencePool.h"
#include "tests/support/HeadlessApp.h"

namespace engine::framework::test {
namespace {

using core::LogLevel;

// `clears` goes up each time the pool clears the object, which lets a test prove that a release
// took place. Clear leaves `text` alone, so a reused ping keeps its old text until Ping()
// overwrites it.
struct PingArg : GameEventArgs {
    static int EventId() { return EventIdOf<PingArg>(); }
    int Id() const override { return EventId(); }
    void Clear() override { ++clears; }
    std::string text;
    int clears = 0;
};

struct PongArg : GameEventArgs {
    static int EventId() { return EventIdOf<PongArg>(); }
    int Id() const override { return EventId(); }
    void Clear() override {}
};

std::unique_ptr<PingArg> Ping(std::string text) {
    auto e = ReferencePool::Acquire<PingArg>();
    e->text = std::move(text);
    return e;
}

class EventComponentTest : public ::testing::Test {
public:
    // The pool is static and outlives a test, so it is emptied on both sides. Otherwise the exact
    // `created` and `unused` counts below would include objects from earlier tests.
    void SetUp() override { ReferencePool::ClearAll(); }
    void TearDown() override { ReferencePool::ClearAll(); }

    // Subscribes a handler that notes "<label>:<text>" for every ping it hears.
    int Listen(const std::string& label) {
        // The cast is valid because the handler is subscribed under the id of PingArg. The
        // returned token is what Unsubscribe needs later.
        return events.Subscribe(PingArg::EventId(), [this, label](const std::any&, const GameEventArgs& e) {
            heard.push_back(label + ":" + static_cast<const PingArg&>(e).text);
        });
    }

    // Declared ahead of `events`, because members are initialised in this order and the next
    // initialiser already creates a game object.
    support::HeadlessApp app;
    EventComponent& events = core::GameObject::Create("Framework").AddComponent<EventComponent>();
    std::vector<std::string> heard;
};

TEST_F(EventComponentTest, AnEventIsHeardAtTheNextUpdateNeverInsideFire) {
    Listen("a");
    events.Fire({}, Ping("one"));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(events.QueuedCount(), 1);
    app.StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:one"}));
    app.StepFrames(1);
    EXPECT_EQ(heard.size(), 1u) << "delivered once";
}

TEST_F(EventComponentTest, HandlersHearOnlyTheirIdInSubscriptionOrder) {
    Listen("a");
    events.Subscribe(PongArg::EventId(), [this](const std::any&, const GameEventArgs&) { heard.push_back("pong"); });
    Listen("b");
    events.Fire({}, Ping("x"));
    app.StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:x", "b:x"}));
}

TEST_F(EventComponentTest, TheSenderReachesTheHandler) {
    int sender = 0;
    // any_cast to int throws on any other type, so `sender` would stay 0 if the value arrived
    // changed in type.
    events.Subscribe(PingArg::EventId(),
                     [&sender](const std::any& from, const GameEventArgs&) { sender = std::any_cast<int>(from); });
    events.Fire(42, Ping(""));
    app.StepFrames(1);
    EXPECT_EQ(sender, 42);
}

TEST_F(EventComponentTest, TheArgumentGoesBackToThePoolAfterDeliveryHeardOrNot) {
    Listen("a");
    events.Fire({}, Ping("heard"));
    events.Fire({}, ReferencePool::Acquire<PongArg>());
    app.StepFrames(1);
    EXPECT_EQ(ReferencePool::CountsOf<PingArg>().unused, 1u);
    EXPECT_EQ(ReferencePool::CountsOf<PongArg>().unused, 1u) << "an event nobody hears is still released";
    // Taking a ping out again must yield the object just released: it has been cleared once, and
    // `created` stays at 1 because no second one was made.
    auto reused = ReferencePool::Acquire<PingArg>();
    EXPECT_EQ(reused->clears, 1);
    EXPECT_EQ(ReferencePool::CountsOf<PingArg>().created, 1u);
}

TEST_F(EventComponentTest, AnEventFiredDuringDeliveryWaitsForTheNextUpdate) {
    events.Subscribe(PingArg::EventId(), [this](const std::any&, const GameEventArgs& e) {
        const std::string& text = static_cast<const PingArg&>(e).text;
        heard.push_back(text);
        // Only "first" fires again. Without this test each delivery would queue another ping, one
        // for every later update.
        if (text == "first") events.Fire({}, Ping("second"));
    });
    events.Fire({}, Ping("first"));
    app.StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    app.StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventComponentTest, AHandlerUnsubscribedDuringDeliveryIsNotCalledAfterThat) {
    int tokenB = 0;
    // `tokenB` is captured by reference because the second handler does not exist yet. It must be
    // subscribed after this one, so that on ping "1" it is removed before its turn. Ping "2" then
    // finds only this handler, which gives two "a" entries and no "b".
    events.Subscribe(PingArg::EventId(), [this, &tokenB](const std::any&, const GameEventArgs&) {
        heard.push_back("a");
        events.Unsubscribe(PingArg::EventId(), tokenB);
    });
    tokenB = Listen("b");
    events.Fire({}, Ping("1"));
    events.Fire({}, Ping("2"));
    app.StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(events.HandlerCount(PingArg::EventId()), 1);
}

TEST_F(EventComponentTest, AHandlerSubscribedDuringDeliveryFirstHearsTheNextEvent) {
    bool subscribed = false;
    events.Subscribe(PingArg::EventId(), [this, &subscribed](const std::any&, const GameEventArgs&) {
        // std::exchange returns the old value, so Listen runs for ping "1" only. The new handler
        // misses "1" although it was added during that delivery, and hears "2" in the same update.
        if (!std::exchange(subscribed, true)) Listen("late");
    });
    events.Fire({}, Ping("1"));
    events.Fire({}, Ping("2"));
    app.StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"late:2"}));
}

TEST_F(EventComponentTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Listen("a");
    events.Subscribe(PingArg::EventId(),
                     [](const std::any&, const GameEventArgs&) { throw std::runtime_error("handler broke"); });
    Listen("c");
    events.Fire({}, Ping("x"));
    app.StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:x", "c:x"}));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "handler broke"));
    // The argument is released even though one of its handlers threw.
    EXPECT_EQ(ReferencePool::CountsOf<PingArg>().unused, 1u);
}

TEST_F(EventComponentTest, UnsubscribingAnUnknownTokenIsAWarningAndChangesNothing) {
    const int token = Listen("a");
    // The token is real but belongs to another id, and the next call has the right id with a token
    // that was not given out. Each failure logs one warning, hence the count of 2.
    EXPECT_FALSE(events.Unsubscribe(PongArg::EventId(), token));
    EXPECT_FALSE(events.Unsubscribe(PingArg::EventId(), token + 100));
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 2);
    EXPECT_EQ(events.HandlerCount(PingArg::EventId()), 1);
    EXPECT_TRUE(events.Unsubscribe(PingArg::EventId(), token));
    events.Fire({}, Ping("x"));
    app.StepFrames(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventComponentTest, FireWithoutAnArgumentIsRefused) {
    events.Fire({}, nullptr);
    EXPECT_EQ(events.QueuedCount(), 0);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "without an argument"));
}

TEST_F(EventComponentTest, UndeliveredArgumentsGoBackToThePoolWhenTheComponentGoes) {
    events.Fire({}, Ping("x"));
    // `events` must not be used after this, so the check asks only the pool.
    core::Object::DestroyImmediate(events);
    EXPECT_EQ(ReferencePool::CountsOf<PingArg>().unused, 1u);
}

}  // namespace
}  // namespace engine::framework::test
