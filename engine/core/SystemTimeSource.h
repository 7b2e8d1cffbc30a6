#pragma once

#include "engine/core/TimeSource.h"

namespace engine::core {

// The machine's wall clock.
class SystemTimeSource : public TimeSource {
public:
    std::int64_t NowUtcMillis() const override;
};

}  // namespace engine::core
