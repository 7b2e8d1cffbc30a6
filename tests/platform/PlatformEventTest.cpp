/*
 * Raises one event whose listeners change the list and throw while it is running, then raises it
 * again after clearing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/PlatformEvent.h"

namespace {

TEST(PlatformEvent, ListenersMayLeaveOrJoinWhileItIsRaisedAndAThrowingOneStopsNoOther) {
    engine::core::LogCapture logs;
    PlatformEvent event;
    std::vector<std::string> calls;
    // Captured by reference, since the first listener is added before the second one's id exists.
    int second = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second);
        // A listener added during a raise waits for the next one, so "late" is absent below.
        event.Add([&] { calls.push_back("late"); });
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Add([] { throw std::runtime_error("listener broke"); });
    event.Add([&] { calls.push_back("last"); });

    event.Invoke("Test.Event");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(logs.Contains(engine::core::LogLevel::Error, "Test.Event"));

    calls.clear();
    event.Clear();
    event.Invoke("Test.Event");
    EXPECT_TRUE(calls.empty());
}

}  // namespace
