/*
 * Feeds argument lists straight to CommandLine::Parse and checks the fields of the value it
 * returns. Good input is covered by a list of flags with their values and by an empty list. Bad
 * input must end in std::invalid_argument, with a text that contains the flag at fault.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "startup/CommandLine.h"

using startup::CommandLine;

TEST(CommandLine, ReadsEveryFlag) {
    const auto line = CommandLine::Parse({"--headless", "--frames", "12", "--screenshot", "out.png", "--data-dir",
                                          "/tmp/saves", "--assets", "/opt/assets", "--size", "720x1280"});
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 12);
    EXPECT_EQ(line.screenshot, "out.png");
    EXPECT_EQ(line.dataDir, "/tmp/saves");
    EXPECT_EQ(line.assets, "/opt/assets");
    EXPECT_EQ(line.width, 720);
    EXPECT_EQ(line.height, 1280);
}

TEST(CommandLine, DefaultsToAPortraitWindow) {
    const auto line = CommandLine::Parse({});
    EXPECT_FALSE(line.headless);
    EXPECT_FALSE(line.frames.has_value());
    EXPECT_EQ(line.width, 540);
    EXPECT_EQ(line.height, 960);
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstandNamingTheFlag) {
    // The rows cover an unknown flag, missing values, a negative count, text after a number and
    // malformed sizes; 10x10 shows that a well-formed size can be refused too.
    const struct {
        std::vector<std::string> arguments;
        const char* named;
    } cases[] = {
        {{"--fullscreen"}, "--fullscreen"},
        {{"--frames"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--size", "540"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--size", "axb"}, "--size"},
        {{"--data-dir"}, "--data-dir"},
    };
    for (const auto& c : cases) {
        try {
            CommandLine::Parse(c.arguments);
            ADD_FAILURE() << "accepted " << c.arguments.front();
        } catch (const std::invalid_argument& error) {
            // The text is searched, not compared whole, so its wording may change while it still
            // names the flag.
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}
