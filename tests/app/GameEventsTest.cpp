/*
 * Checks that pooled event arguments have fixed ids, carry their values through the event
 * component and return to the pool afterwards. A test makes an argument with its class's Create,
 * hands it over to Fire and steps one frame, after which it looks at what the listener heard or
 * what the pool counts. Arguments move into Fire, so a test must take what it needs from them
 * before that.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <set>
#include <vector>

#include "app/ExitGameEventArg.h"
#include "app/FlowerChangeEventArg.h"
#include "app/HomeGetEventArg.h"
#include "app/LangChangeEventArg.h"
#include "app/LevelGameEventArg.h"
#include "app/MainUIChestBarValueChangeEventArg.h"
#include "engine/core/GameObject.h"
#include "engine/framework/EventComponent.h"
#include "engine/framework/ReferencePool.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::framework::EventComponent;
using engine::framework::GameEventArgs;
using engine::framework::ReferencePool;

class GameEventsTest : public ::testing::Test {
public:
    // The pool is static and shared by the tests, so its counts start from zero only after a
    // clear.
    void SetUp() override { ReferencePool::ClearAll(); }
    void TearDown() override { ReferencePool::ClearAll(); }

    support::HeadlessApp app;
    // Members are built in the order they are declared, so app must stay above this line for the
    // object to be created in a running engine.
    EventComponent& events = engine::core::GameObject::Create("Framework").AddComponent<EventComponent>();
};

// Hides the class behind two calls, so that classes whose Create takes different parameters fit
// into one vector.
struct EventClass {
    int (*eventId)();
    // Creates one argument and gives its Id.
    std::function<int()> createdId;
};

template <class T, class... Args>
EventClass Of(Args... args) {
    // The arguments are copied into the lambda because it runs after Of has returned.
    return {&T::EventId, [args...] { return T::Create(args...)->Id(); }};
}

TEST_F(GameEventsTest, EverySixClassesHasItsOwnFixedId) {
    const std::vector<EventClass> classes = {
        Of<LevelGameEventArg>(3), Of<ExitGameEventArg>(0, true),           Of<FlowerChangeEventArg>(),
        Of<LangChangeEventArg>(), Of<MainUIChestBarValueChangeEventArg>(), Of<HomeGetEventArg>()};
    std::set<int> ids;
    for (const EventClass& c : classes) {
        const int id = c.eventId();
        EXPECT_EQ(c.eventId(), id) << "the id must stay the same";
        EXPECT_EQ(c.createdId(), id) << "Id must be the class's EventId";
        ids.insert(id);
    }
    // A set drops duplicates, so equal sizes mean that no two classes share an id.
    EXPECT_EQ(ids.size(), classes.size());
}

TEST_F(GameEventsTest, CreateFillsAReusedArgumentOverItsOldValues) {
    ExitGameEventArg* first = nullptr;
    bool heard = false;
    events.Subscribe(ExitGameEventArg::EventId(), [&](const std::any&, const GameEventArgs& e) {
        const auto& exit = static_cast<const ExitGameEventArg&>(e);
        // The listener also hears the first event, while first is still null, and must skip it
        // because it carries other values.
        if (&exit != first) return;
        heard = true;
        EXPECT_EQ(exit.GameType, 1);
        EXPECT_FALSE(exit.IsSuccess);
    });
    events.Fire({}, ExitGameEventArg::Create(0, true));
    app.StepFrames(1);

    auto reused = ExitGameEventArg::Create(1, false);
    // Taken before the move below and used just to compare addresses.
    first = reused.get();
    EXPECT_EQ(ReferencePool::CountsOf<ExitGameEventArg>().created, 1u) << "the delivered argument is reused";
    events.Fire({}, std::move(reused));
    app.StepFrames(1);
    EXPECT_TRUE(heard);
}

TEST_F(GameEventsTest, LevelGameEventArgCarriesItsLevel) {
    int level = 0;
    events.Subscribe(LevelGameEventArg::EventId(), [&level](const std::any&, const GameEventArgs& e) {
        level = static_cast<const LevelGameEventArg&>(e).levelId;
    });
    events.Fire({}, LevelGameEventArg::Create(17));
    app.StepFrames(1);
    EXPECT_EQ(level, 17);
}

TEST_F(GameEventsTest, TwoCreatedInOneFrameAreTwoObjectsAndBothComeBack) {
    auto a = FlowerChangeEventArg::Create();
    auto b = FlowerChangeEventArg::Create();
    ASSERT_NE(a.get(), b.get());
    // Kept as a set because the order in which the pool hands objects out again does not matter
    // here.
    const std::set<const void*> handedOut = {a.get(), b.get()};
    events.Fire({}, std::move(a));
    events.Fire({}, std::move(b));
    app.StepFrames(1);

    auto c = FlowerChangeEventArg::Create();
    auto d = FlowerChangeEventArg::Create();
    EXPECT_EQ((std::set<const void*>{c.get(), d.get()}), handedOut);
    // Still two after four calls to Create, so the second pair came from the pool.
    EXPECT_EQ(ReferencePool::CountsOf<FlowerChangeEventArg>().created, 2u);
}

TEST_F(GameEventsTest, AnEventWithoutAListenerIsDroppedAndItsArgumentReleased) {
    events.Fire(HomeGetEventArg::EventId(), HomeGetEventArg::Create());
    app.StepFrames(1);
    // Had the argument not been released, it would not be counted as unused.
    EXPECT_EQ(ReferencePool::CountsOf<HomeGetEventArg>().unused, 1u);
}

}  // namespace
