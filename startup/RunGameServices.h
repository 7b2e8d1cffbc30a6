#pragma once

#include "app/GamePlatformServices.h"

namespace startup {

// The platform layer's services for a run of the whole game: the log, settings and toast of the
// app's adapter, and what only the running game knows, read through the entry: whether the player
// data has loaded and the current level.
class RunGameServices final : public GamePlatformServices {
public:
    // Before the entry's lookup both answer as the neutral services do, without a warning.
    int CurrentLevel() override;
    bool InitEnd() override;
};

}  // namespace startup
