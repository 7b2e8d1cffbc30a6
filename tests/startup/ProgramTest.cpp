/*
 * Runs the program inside the test process through startup::Program and judges it by its exit
 * code, the files it leaves and its stderr text. Each test fills a CommandLine by hand, without
 * Parse, and sets headless so that no window is asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "startup/CommandLine.h"
#include "startup/Program.h"

namespace {

// The process id keeps test processes that run at once apart. Only the parent is created, so the
// caller gets a path that does not exist yet.
std::filesystem::path FreshFolder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / ("vellomar-program-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder.parent_path());
    return folder;
}

}  // namespace

TEST(Program, RunsHeadlessAndWritesItsSaveFolder) {
    const auto saves = FreshFolder("saves");
    startup::CommandLine line;
    line.headless = true;
    line.frames = 3;
    line.dataDir = saves.string();
    EXPECT_EQ(startup::Program(line).Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(saves / "prefs.sqlite3"));
}

TEST(Program, WritesAScreenshotOfTheStartupBackdrop) {
    const auto folder = FreshFolder("shot");
    std::filesystem::create_directories(folder);
    startup::CommandLine line;
    line.headless = true;
    line.frames = 2;
    line.dataDir = (folder / "saves").string();
    line.screenshot = (folder / "frame.png").string();
    EXPECT_EQ(startup::Program(line).Run(), 0);
    // More than 1000 bytes rules out an empty or barely started file; the picture itself is not
    // compared.
    EXPECT_GT(std::filesystem::file_size(folder / "frame.png"), 1000u);
}

TEST(Program, StopsWithAMessageWhenTheSaveCannotBeOpened) {
    const auto folder = FreshFolder("blocked");
    std::filesystem::create_directories(folder);
    // A regular file stands where the save path needs a folder, so nothing can be created below
    // it.
    std::ofstream(folder / "file") << "not a folder";
    startup::CommandLine line;
    line.headless = true;
    line.frames = 1;
    line.dataDir = (folder / "file" / "saves").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(startup::Program(line).Run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open the saved game"), std::string::npos);
}

TEST(Program, RefusesAMissingAssetsFolder) {
    startup::CommandLine line;
    line.headless = true;
    line.assets = FreshFolder("no-assets").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(startup::Program(line).Run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no assets"), std::string::npos);
}
