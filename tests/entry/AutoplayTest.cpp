/*
 * The autoplay option is tested twice over: as a parsed flag, and as a complete headless run of
 * the program inside this process. A run works on a copied asset folder and an empty save folder,
 * and is judged by its exit code, by the captured log lines of the levels won and by what it
 * printed to stderr.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "startup/CommandLine.h"
#include "startup/Program.h"
#include "tests/entry/EntryFixture.h"

namespace entry_testing {
namespace {

TEST(AutoplayFlag, TakesTheLevelCountAndRefusesAnythingElse) {
    // The flag needs a whole number after it. Without the flag the count stays empty, which
    // differs from a count of 0.
    EXPECT_EQ(startup::CommandLine::Parse({"--headless", "--autoplay", "3"}).autoplay, 3);
    EXPECT_FALSE(startup::CommandLine::Parse({"--headless"}).autoplay.has_value());
    EXPECT_THROW(startup::CommandLine::Parse({"--autoplay", "two"}), std::invalid_argument);
    EXPECT_THROW(startup::CommandLine::Parse({"--autoplay"}), std::invalid_argument);
}

// The executable's own run, in this process, from a fresh save folder.
struct AutoplayCase {
    const char* name;
    long levels;
    // Frames allowed; none: until the road ends.
    std::optional<long> frames;
    // A table taken out of a copy of the assets, or none.
    const char* missingTable;
    int exitCode;
    std::vector<std::string> logged;
    const char* reason;
};

class AutoplayRunTest : public ::testing::TestWithParam<AutoplayCase> {};

TEST_P(AutoplayRunTest, WalksTheRoadOrSaysWhatStoppedIt) {
    const AutoplayCase& c = GetParam();
    // The parent of Resources is copied, so a table can be removed without touching the shipped
    // assets.
    FolderCopy assets(ShippedResources().parent_path());
    if (c.missingTable != nullptr) assets.Remove(std::string("Resources/Jsons/") + c.missingTable + ".json");
    engine::store::testing::TempFolder saves;
    startup::CommandLine line;
    line.headless = true;
    line.host = "none";
    line.autoplay = c.levels;
    line.frames = c.frames;
    line.assets = assets.Path().string();
    line.dataDir = saves.Path().string();

    // Both captures start before the run, or its lines would be missed.
    engine::core::LogCapture logs;
    testing::internal::CaptureStderr();
    EXPECT_EQ(startup::Program(line).Run(), c.exitCode);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    std::vector<std::string> won;
    for (const auto& logLine : logs.Lines())
        if (logLine.text.rfind("autoplay: level", 0) == 0) won.push_back(logLine.text);
    EXPECT_EQ(won, c.logged);
    if (c.reason != nullptr) {
        EXPECT_NE(stderrText.find(c.reason), std::string::npos) << stderrText;
    }
}

// Zero levels is a success with nothing won. Thirty frames are too few for one level, so that run
// exits with 1 although nothing failed to load.
const AutoplayCase autoplayCases[] = {
    {"TwoLevels", 2, std::nullopt, nullptr, 0, {"autoplay: level 1 won", "autoplay: level 2 won"}, nullptr},
    {"NoLevelEndsOnTheMainScreen", 0, std::nullopt, nullptr, 0, {}, nullptr},
    {"LoadingFails", 1, std::nullopt, "LevelConfigInfo", 1, {}, "loading failed"},
    {"FramesRunOutFirst", 1, 30, nullptr, 1, {}, "the run ended before the road did"},
};

INSTANTIATE_TEST_SUITE_P(Autoplay, AutoplayRunTest, ::testing::ValuesIn(autoplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace entry_testing
