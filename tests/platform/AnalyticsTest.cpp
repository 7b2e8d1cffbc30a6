/*
 * Follows an event from its name and parameters to its JSON text, its log lines and the call to
 * the host. The same event is traced with and without a bound host, since logging must not depend
 * on one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "platform/AnalysisController.h"
#include "platform/AnalysisEventNames.h"
#include "platform/CrossAndroid.h"
#include "platform/EventParams.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using engine::host::HostBinding;
using Events = std::vector<std::pair<std::string, std::string>>;

class Analytics : public platform_testing::PlatformTest, public ::testing::WithParamInterface<HostBinding> {
protected:
    Analytics() : PlatformTest(GetParam()) { CrossAndroid::Instance(); }
};

TEST_P(Analytics, AnEventIsLoggedTwiceThenSentWhenAHostIsBound) {
    AnalysisController::TraceEvent(AnalysisEventNames::AdInter, EventParams{{"placement", ""}, {"level", 14}});

    const std::string json = R"({"placement":"","level":14})";
    const auto& lines = app.Logs().Lines();
    // A fatal check, because the next lines index the log; they also need these two entries to be
    // the first ones logged.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("eventName is: ad_inter,jsonStr is: " + json), std::string::npos);
    EXPECT_NE(lines[1].text.find("LogEvent:ad_inter jsonStr is " + json), std::string::npos);
    const Events expected = GetParam() == HostBinding::Present ? Events{{"ad_inter", json}} : Events{};
    EXPECT_EQ(SentEvents(), expected);
}

INSTANTIATE_TEST_SUITE_P(Bindings, Analytics, ::testing::Values(HostBinding::Present, HostBinding::None),
                         [](const auto& info) { return info.param == HostBinding::Present ? "Bound" : "NoHost"; });

class AnalyticsBound : public platform_testing::PlatformTest {
protected:
    AnalyticsBound() { CrossAndroid::Instance(); }
};

TEST_F(AnalyticsBound, LevelEventsCarryTheCurrentLevelAndAnEmptyTextStaysEmpty) {
    game.level = 30;
    AnalysisController::TraceEventWithLevel(AnalysisEventNames::AllLevel);
    // Ready-made text is passed on as it is: an empty one is sent as "" and not turned into "{}".
    AnalysisController::TraceEvent(std::string(AnalysisEventNames::LevelPrefix) + "30", "");
    EXPECT_EQ(SentEvents(), (Events{{"ALL_level", R"({"level":30})"}, {"level_30", ""}}));
}

TEST(EventParams, KeepTheirOrderAndANameAddedAgainTakesTheNewValueInItsPlace) {
    EventParams params{{"level", 3}, {"date", "20240305"}};
    // Adding level again changes 3 to 4 but keeps it in first place, while reason, being new, goes
    // to the end.
    params.Add("reason", "time").Add("level", 4);
    EXPECT_EQ(params.ToJson(), R"({"level":4,"date":"20240305","reason":"time"})");
    EXPECT_EQ(EventParams().ToJson(), "{}");
    // C3 opens a two-byte sequence that never ends, so it is replaced by U+FFFD, whose UTF-8 bytes
    // are EF BF BD.
    EXPECT_EQ(EventParams({{"name", "caf\xC3"}}).ToJson(), "{\"name\":\"caf\xEF\xBF\xBD\"}")
        << "a broken UTF-8 text is mended, not thrown on";
}

}  // namespace
