#include "app/Dbg.h"

#include "engine/core/Clock.h"
#include "engine/core/DateFormat.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

using engine::core::FormatArg;

std::string Dbg::GetHead() {
    return "[" + engine::core::DateFormat::Format(engine::core::Clock::NowLocal(), engine::core::DateFormat::LogStamp) +
           "] ";
}

bool Dbg::Passes(DEBUGLEVEL lineLevel) {
    // Errors pass every threshold but NOLOG; the other lines need a threshold at or below them.
    if (DebugLevel == DEBUGLEVEL::NOLOG) return false;
    return lineLevel == DEBUGLEVEL::ERROR || DebugLevel <= lineLevel;
}

void Dbg::Emit(DEBUGLEVEL lineLevel, const std::string& line) {
    if (lineLevel == DEBUGLEVEL::ERROR) {
        engine::core::Log::Error(line);
    } else {
        engine::core::Log::Info(line);
    }
}

void Dbg::Log(const FormatArg& message) {
    if (Passes(DEBUGLEVEL::DEBUG)) Emit(DEBUGLEVEL::DEBUG, GetHead() + engine::core::Format::Text(message));
}

void Dbg::LogWarning(const FormatArg& message) {
    if (Passes(DEBUGLEVEL::WARNING)) Emit(DEBUGLEVEL::WARNING, GetHead() + engine::core::Format::Text(message));
}

void Dbg::LogError(const FormatArg& message) {
    if (Passes(DEBUGLEVEL::ERROR)) Emit(DEBUGLEVEL::ERROR, GetHead() + engine::core::Format::Text(message));
}

void Dbg::Write(DEBUGLEVEL lineLevel, std::string_view format, std::initializer_list<FormatArg> args) {
    if (!Passes(lineLevel)) return;
    // The head holds no braces, so the placeholders of format keep their numbers.
    Emit(lineLevel, engine::core::Format::Compose(GetHead() + std::string(format), args));
}
