/*
 * Checks the logging calls of Dbg in a headless app started at a known instant, so that a whole
 * line, time stamp included, can be compared. A test writes through Dbg's static calls and then
 * reads the lines back from the app's log capture. Two tables drive the parameterized tests: one
 * pairs a threshold with the messages that get past it, the other pairs a format with the text it
 * gives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Dbg.h"
#include "engine/core/Log.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::LogLevel;

// 14:07:09.042 local (Central European time) on 5 March 2024.
support::HeadlessApp::Options AtLogMoment() {
    support::HeadlessApp::Options options;
    // In UTC this is 13:07:09.042, so the expected 14:07 holds only while the app's local time is
    // one hour ahead.
    options.startUtcMillis = 1709644029042;
    return options;
}

class DbgTest : public ::testing::Test {
public:
    // DebugLevel is static, so a threshold set by one test would otherwise still hold for the
    // tests run after it in the same process.
    void TearDown() override { Dbg::DebugLevel = Dbg::DEBUGLEVEL::DEBUG; }

    const std::vector<engine::core::LogCapture::Line>& Lines() { return app.Logs().Lines(); }

    // gtest makes a new fixture object for each test, so the counts of captured lines start again
    // with each one.
    support::HeadlessApp app{AtLogMoment()};
};

TEST_F(DbgTest, ALineBeginsWithTheLocalTime) {
    EXPECT_EQ(Dbg::GetHead(), "[2024-03-05 14:07:09 042] ");
    Dbg::Log("x");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(Lines()[0].text, "[2024-03-05 14:07:09 042] x");
}

TEST_F(DbgTest, MessagesAreWrittenAsTheirText) {
    Dbg::Log(42);
    // The cast gives null the type of a string. It is written as an empty message, which leaves
    // just the head.
    Dbg::Log(static_cast<const char*>(nullptr));
    Dbg::LogError(true);
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines()[0].text, "[2024-03-05 14:07:09 042] 42");
    EXPECT_EQ(Lines()[1].text, "[2024-03-05 14:07:09 042] ");
    EXPECT_EQ(Lines()[2].text, "[2024-03-05 14:07:09 042] True");
}

struct ThresholdCase {
    const char* name;
    Dbg::DEBUGLEVEL level;
    // What each of Log, LogFormat, LogWarning, LogWarningFormat, LogError, LogErrorFormat wrote.
    std::vector<std::string> written;
};

class DbgThresholdTest : public DbgTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(DbgThresholdTest, LinesBelowTheThresholdAreDropped) {
    Dbg::DebugLevel = GetParam().level;
    Dbg::Log("log");
    Dbg::LogFormat("log{0}", "format");
    Dbg::LogWarning("warning");
    Dbg::LogWarningFormat("warning{0}", "format");
    Dbg::LogError("error");
    Dbg::LogErrorFormat("error{0}", "format");
    std::vector<std::string> written;
    for (const auto& line : Lines()) {
        // The head is 26 characters long whatever the time, so a fresh GetHead gives the right
        // length to cut off.
        const std::string text = line.text.substr(Dbg::GetHead().size());
        // Warnings go to the info log; only errors to the error log.
        EXPECT_EQ(line.level, text.starts_with("error") ? LogLevel::Error : LogLevel::Info) << text;
        written.push_back(text);
    }
    EXPECT_EQ(written, GetParam().written);
}

// ASSERTION, EXCEPTION and ERROR let the same two lines through. The last argument names the
// cases, and gtest needs those names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Levels, DbgThresholdTest,
    ::testing::Values(
        ThresholdCase{
            "Debug", Dbg::DEBUGLEVEL::DEBUG, {"log", "logformat", "warning", "warningformat", "error", "errorformat"}},
        ThresholdCase{"Warning", Dbg::DEBUGLEVEL::WARNING, {"warning", "warningformat", "error", "errorformat"}},
        ThresholdCase{"Assertion", Dbg::DEBUGLEVEL::ASSERTION, {"error", "errorformat"}},
        ThresholdCase{"Exception", Dbg::DEBUGLEVEL::EXCEPTION, {"error", "errorformat"}},
        ThresholdCase{"Error", Dbg::DEBUGLEVEL::ERROR, {"error", "errorformat"}},
        ThresholdCase{"NoLog", Dbg::DEBUGLEVEL::NOLOG, {}}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) { return info.param.name; });

struct FormatCase {
    const char* name;
    const char* format;
    const char* expected;
};

class DbgFormatTest : public DbgTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(DbgFormatTest, TheFormatKeepsItsPlaceholdersAndNeverFails) {
    // One argument is passed whatever the format asks for, so {1} has nothing to stand for and
    // stays in the text.
    Dbg::LogWarningFormat(GetParam().format, "Title");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, std::string("[2024-03-05 14:07:09 042] ") + GetParam().expected);
}

// In the last case {{ becomes {, {0} becomes Title and }} becomes }, which gives {Title}.
INSTANTIATE_TEST_SUITE_P(Formats, DbgFormatTest,
                         ::testing::Values(FormatCase{"MissingKey", "LanguageInfoDic doesn't contains key:{0}",
                                                      "LanguageInfoDic doesn't contains key:Title"},
                                           FormatCase{"PlaceholderPastTheArguments", "{0} and {1}", "Title and {1}"},
                                           FormatCase{"LoneBrace", "a { b", "a { b"},
                                           FormatCase{"EscapedBraces", "{{{0}}}", "{Title}"}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

}  // namespace
