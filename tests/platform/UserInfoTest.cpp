/*
 * Checks the account facade and the server time request against the harness clock and the fake
 * settings. Time is read from the clock at each call, account texts go through the game services,
 * and the request reports its outcome by callback.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "platform/NetManager.h"
#include "platform/UserInfo.h"
#include "tests/platform/PlatformFixture.h"

namespace {

class Account : public platform_testing::PlatformTest {};

TEST_F(Account, TsReadsTheDeviceClockAtEveryCallAlsoAfterTheSetter) {
    const std::int64_t start = engine::core::Clock::NowUtcSeconds();
    EXPECT_EQ(UserInfo::Ts(), start);
    // Changes only the stored value, which ts returns; Ts and tsDateTime keep following the clock.
    UserInfo::SetTs(1234567000);
    EXPECT_EQ(UserInfo::Ts(), start) << "the stored value is not the clock";
    EXPECT_EQ(UserInfo::ts(), 1234567000);
    EXPECT_EQ(UserInfo::tsDateTime(), engine::core::Clock::NowLocal());

    // Fifteen frames stay inside the same second and thirty reach the next, so Ts rises by one
    // only after the second step.
    app.StepFrames(15);
    EXPECT_EQ(UserInfo::Ts(), start) << "two reads within a second agree";
    app.StepFrames(15);
    EXPECT_EQ(UserInfo::Ts(), start + 1);
    // The clock is set in milliseconds, hence the factor of 1000.
    app.Clock().Set((start + 3600) * 1000);
    EXPECT_EQ(UserInfo::Ts(), start + 3600) << "a changed clock shows at the next read";
}

TEST_F(Account, TheAccountTextsAreSettingsThatStartAsStringNew) {
    EXPECT_EQ(UserInfo::UserToken(), "StringNew");
    EXPECT_EQ(UserInfo::UserId(), "StringNew");
    EXPECT_EQ(UserInfo::EmailAccount(), "StringNew");
    UserInfo::SetUserId("u-17");
    UserInfo::SetUserToken("tok");
    UserInfo::SetEmailAccount("a@b.c");
    EXPECT_EQ(game.strings.at("PlayerInfoId"), "u-17");
    EXPECT_EQ(game.strings.at("PlayerInfoToken"), "tok");
    EXPECT_EQ(UserInfo::EmailAccount(), "a@b.c");
}

// The failure callback must not run inside the call itself: the count is 0 right after it and 1 a
// frame later.
TEST_F(Account, TheServerTimeRequestSendsNothingAndFailsOnTheNextFrame) {
    NetManager& net = engine::core::GameObject::Create("NetManager").AddComponent<NetManager>();
    int replies = 0;
    int failures = 0;
    net.GetUnixTime([&replies](HttpTask&) { ++replies; }, [&failures] { ++failures; });
    EXPECT_EQ(failures, 0);
    app.StepFrames(1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(replies, 0);
    EXPECT_TRUE(app.Host().Journal().empty());
}

}  // namespace
