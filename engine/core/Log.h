#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

enum class LogLevel { Info, Warning, Error };

// The engine's log: three levels, each written to a sink. By default info goes to stdout and
// warnings and errors to stderr; tests install a capture to read what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink; an empty sink restores the default one. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

// Collects every line logged while it lives; the previous sink is restored when it goes.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    Log::Sink previous;
};

}  // namespace engine::core
