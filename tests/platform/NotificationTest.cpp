/*
 * Follows notifications from the manager through the installed helper to the host, and checks the
 * ids handed out on the way. PlatformController::Init installs the helper that reaches the bridge;
 * tests that skip it see the manager without one. The manager keeps a serial number that explicit
 * ids push forward and that id-less calls use up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/framework/ReferencePool.h"
#include "platform/NotificationHelper.h"
#include "platform/NotificationManager.h"
#include "platform/PlatformController.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using engine::core::LogLevel;
using engine::host::HostBinding;
using engine::host::HostValue;
using Info = NotificationManager::NotificationInfo;

class Notifications : public platform_testing::PlatformTest {
protected:
    // Without this the manager has no helper and nothing would reach the host.
    Notifications() { PlatformController::Init(); }

    // The id is the first of the nine arguments, so the list shows which ids were sent and in what
    // order.
    std::vector<int> HostIds() {
        std::vector<int> ids;
        for (const auto& arguments : ArgumentsOf("addNotification")) ids.push_back(arguments[0].AsInt32());
        return ids;
    }
};

// The ids added explicitly beforehand, and the id the next automatic notification should get.
struct SerialCase {
    const char* name;
    std::vector<int> rows;
    int next;
};

class NotificationSerial : public Notifications, public ::testing::WithParamInterface<SerialCase> {};

// The serial stays one above the highest id seen. For rows 5 and 2, the 5 moves it to 6 and the 2
// leaves it there, so the automatic call takes 6 and the serial ends at 7.
TEST_P(NotificationSerial, MovesPastEveryIdUsed) {
    for (int id : GetParam().rows) EXPECT_EQ(NotificationManager::AddNotification(id, "t", "c", 24, 0, 0, 0, 0, 0), id);
    EXPECT_EQ(NotificationManager::AddNotification("Lives are full", "Go on", 0, 30, 0, 0, 0, 0), GetParam().next);
    EXPECT_EQ(HostIds().back(), GetParam().next);
    EXPECT_EQ(NotificationManager::SerialId(), GetParam().next + 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, NotificationSerial,
                         ::testing::Values(SerialCase{"OneToThree", {1, 2, 3}, 4}, SerialCase{"TenEleven", {10, 11}, 12},
                                           SerialCase{"AnIdBelowLeavesIt", {5, 2}, 6}, SerialCase{"None", {}, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Notifications, TheHostGetsTheNineValuesInOrderAndTheRemoval) {
    // An answer that differs from the id 2 makes it visible which of the two is returned.
    app.Host().Answer("addNotification", 0);
    EXPECT_EQ(NotificationManager::AddNotification(2, "Title", "Text", 72, 1, 2, 1, 1, 86400), 2)
        << "the host's answer is not used";
    NotificationManager::RemoveNotification(2);
    EXPECT_EQ(ArgumentsOf("addNotification"),
              (std::vector<std::vector<HostValue>>{{2, "Title", "Text", 72, 1, 2, 1, 1, std::int64_t{86400}}}));
    EXPECT_EQ(ArgumentsOf("removeNotification"), std::vector<std::vector<HostValue>>{{2}});
}

TEST_F(Notifications, ARecordFromThePoolGoesUnderTheSerialIdAndClearKeepsItsTitle) {
    std::unique_ptr<Info> info = Info::Create("Lives are full", "Go on", 0, 30, 0, 0, 0, 0);
    EXPECT_EQ(NotificationManager::AddNotification(*info), 1);
    // Position 4 is the minute, after id, title, content and hour slot, so the 30 from the record
    // lands there.
    EXPECT_EQ(ArgumentsOf("addNotification")[0][4], HostValue(30));

    info->Clear();
    EXPECT_EQ(info->title, "Lives are full");
    EXPECT_EQ(info->content, "");
    EXPECT_EQ(info->minute, 0);
    // Ownership goes back to the pool, which then counts one unused record.
    engine::framework::ReferencePool::Release(std::move(info));
    EXPECT_EQ(engine::framework::ReferencePool::CountsOf<Info>().unused, 1u);
    // Empties the shared pool so that the record does not carry over into other tests.
    engine::framework::ReferencePool::ClearAll();
}

class NotificationsWithoutHost : public platform_testing::PlatformTest {
protected:
    NotificationsWithoutHost() : PlatformTest(HostBinding::None) {}
};

// With a helper but no host, the call is dropped without an error.
TEST_F(NotificationsWithoutHost, AreNotSentAndTheGivenIdIsReturned) {
    PlatformController::Init();
    EXPECT_EQ(NotificationManager::AddNotification(7, "t", "c", 0, 0, 0, 0, 0, 0), 7);
    EXPECT_TRUE(app.Host().Journal().empty());
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

// Init is not called here, so there is no helper. The serial still moves from the given 7 to 8.
TEST_F(NotificationsWithoutHost, WithNoHelperInstalledAnErrorIsLoggedAndTheIdStillReturned) {
    EXPECT_EQ(NotificationManager::AddNotification(7, "t", "c", 0, 0, 0, 0, 0, 0), 7);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "AddNotification"));
    EXPECT_EQ(NotificationManager::SerialId(), 8);
}

// The base helper counts as installed, so no error is logged although nothing is sent.
TEST_F(NotificationsWithoutHost, TheDoNothingHelperAnswersTheIdItWasGiven) {
    NotificationHelper helper;
    EXPECT_EQ(helper.AddNotification(5, "t", "c", 0, 0, 0, 0, 0, 0), 5);
    NotificationManager::SetNotificationHelper(&helper);
    NotificationManager::AddNotification(5, "t", "c", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

TEST_F(NotificationsWithoutHost, AHelperThatIsGoneIsTakenAsNone) {
    {
        // Destroyed at the end of this block while still set in the manager; the later removal
        // must report a missing helper instead of calling it.
        NotificationHelper helper;
        NotificationManager::SetNotificationHelper(&helper);
    }
    NotificationManager::RemoveNotification(3);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "RemoveNotification"));
}

}  // namespace
