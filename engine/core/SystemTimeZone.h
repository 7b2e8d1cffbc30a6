#pragma once

#include "engine/core/TimeZone.h"

namespace engine::core {

// The machine's time zone, as the C library knows it (TZ or /etc/localtime).
class SystemTimeZone : public TimeZone {
public:
    int UtcOffsetAt(std::int64_t utcMillis) const override;
};

}  // namespace engine::core
