#pragma once

#include <optional>
#include <string>
#include <vector>

namespace startup {

// What the program was asked to do on its command line.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<long> frames;
    // Levels to win by itself before going home; see Autoplay.
    std::optional<long> autoplay;
    std::string screenshot;
    std::string dataDir;
    std::string assets;
    std::string host = "desktop";  // "desktop" or "none"
    std::string locale;            // ll_CC; empty: from the environment
    int width = 540;
    int height = 960;

    // Throws std::invalid_argument with a message naming the flag when the line is not understood.
    static CommandLine Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

}  // namespace startup
