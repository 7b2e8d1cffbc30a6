/*
 * Forwards messages to the engine's log without a filter or prefix, so a debug line cannot be told
 * from an info line there.
 */
#include "engine/framework/FrameworkLog.h"

#include "engine/core/Log.h"

namespace engine::framework {

void FrameworkLog::Debug(std::string_view message) { core::Log::Info(message); }

void FrameworkLog::Info(std::string_view message) { core::Log::Info(message); }

void FrameworkLog::Warning(std::string_view message) { core::Log::Warning(message); }

void FrameworkLog::Error(std::string_view message) { core::Log::Error(message); }

}  // namespace engine::framework
