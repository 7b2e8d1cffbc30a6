#pragma once

#include <ostream>

#include "engine/core/DateFormat.h"
#include "engine/core/DateTime.h"

namespace engine::core {

// Lets test failures show a date as a date.
inline void PrintTo(const DateTime& time, std::ostream* out) {
    *out << DateFormat::Format(time, "yyyy-MM-dd HH:mm:ss.fff");
}

}  // namespace engine::core
