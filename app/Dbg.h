#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/FormatArg.h"

// The game's levelled log: lines go to the engine's log, each after the local time, and lines below
// DebugLevel are dropped. Warnings go to the info log, as the game has it.
class Dbg {
public:
    enum class DEBUGLEVEL { DEBUG = 0, WARNING = 1, ASSERTION = 2, EXCEPTION = 3, ERROR = 4, NOLOG = 5 };

    static inline DEBUGLEVEL DebugLevel = DEBUGLEVEL::DEBUG;
    // Set by the play scene's entry; nothing reads it.
    static inline bool EnableProfile = false;

    // "[yyyy-MM-dd HH:mm:ss fff] " in local time.
    static std::string GetHead();

    static void Log(const engine::core::FormatArg& message);
    static void LogWarning(const engine::core::FormatArg& message);
    static void LogError(const engine::core::FormatArg& message);

    // The composite format ("{0}", "{0:d2}"); a placeholder without its argument is written as it
    // stands.
    template <typename... Args>
    requires(std::constructible_from<engine::core::FormatArg, const Args&>&&...) static void LogFormat(
        std::string_view format, const Args&... args) {
        Write(DEBUGLEVEL::DEBUG, format, {engine::core::FormatArg(args)...});
    }
    template <typename... Args>
    requires(std::constructible_from<engine::core::FormatArg, const Args&>&&...) static void LogWarningFormat(
        std::string_view format, const Args&... args) {
        Write(DEBUGLEVEL::WARNING, format, {engine::core::FormatArg(args)...});
    }
    template <typename... Args>
    requires(std::constructible_from<engine::core::FormatArg, const Args&>&&...) static void LogErrorFormat(
        std::string_view format, const Args&... args) {
        Write(DEBUGLEVEL::ERROR, format, {engine::core::FormatArg(args)...});
    }

private:
    // Whether a line of this level passes the threshold.
    static bool Passes(DEBUGLEVEL lineLevel);
    // Error lines go to the error log, the others to the info log.
    static void Emit(DEBUGLEVEL lineLevel, const std::string& line);
    static void Write(DEBUGLEVEL lineLevel, std::string_view format,
                      std::initializer_list<engine::core::FormatArg> args);
};
