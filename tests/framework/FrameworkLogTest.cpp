/*
 * Runs one parameterised test over the four log functions and checks that each writes a single
 * line, with its text untouched, at the expected level.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/framework/FrameworkLog.h"

namespace engine::framework::test {
namespace {

using core::LogLevel;

struct LevelCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only characters
    // that are valid there.
    const char* name;
    void (*write)(std::string_view);
    LogLevel expected;
};

class FrameworkLogTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(FrameworkLogTest, WritesTheTextUnchangedAtItsLevel) {
    core::LogCapture logs;
    // The "{0}" and the trailing space would reveal any formatting or trimming of the text.
    GetParam().write("GameEntry InitCustomComponents {0} ");
    // Stops here if nothing was captured, since the next lines index the first entry.
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].level, GetParam().expected);
    EXPECT_EQ(logs.Lines()[0].text, "GameEntry InitCustomComponents {0} ");
}

INSTANTIATE_TEST_SUITE_P(Levels, FrameworkLogTest,
                         ::testing::Values(LevelCase{"Debug", &FrameworkLog::Debug, LogLevel::Info},
                                           LevelCase{"Info", &FrameworkLog::Info, LogLevel::Info},
                                           LevelCase{"Warning", &FrameworkLog::Warning, LogLevel::Warning},
                                           LevelCase{"Error", &FrameworkLog::Error, LogLevel::Error}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::framework::test
