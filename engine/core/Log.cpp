/*
 * Passes each log line to one replaceable sink shared by the whole program. A LogCapture puts
 * itself in as that sink and hands the earlier one back when destroyed, so nested captures must
 * end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine::core {

namespace {

void DefaultSink(LogLevel level, std::string_view line) {
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    // Flushed at once, so a warning or error is not left in the buffer if the program then dies.
    if (level != LogLevel::Info) std::fflush(out);
}

// Built on the first call, so logging from another file's static initialiser finds a working sink.
Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) { CurrentSink()(level, line); }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // Calling an empty std::function throws, so the default takes its place.
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

LogCapture::LogCapture() {
    previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int count = 0;
    for (const auto& line : lines)
        if (line.level == level) ++count;
    return count;
}

}  // namespace engine::core
