#pragma once

#include <string_view>

namespace engine::framework {

// The framework's levelled log: each line goes to the engine's log with its text unchanged. The
// engine has no debug level, so debug lines are written as info.
class FrameworkLog {
public:
    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
};

}  // namespace engine::framework
