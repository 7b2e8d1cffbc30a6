#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "play/BuildInfo.h"

// Starts the play scene: at the end of the scene's first frame it reads the build record afresh,
// lets the log write every level, turns multi-touch off and shows the play window. It runs again
// with every load of the scene.
class GameEnter : public engine::core::Behaviour {
public:
    static constexpr const char* BuildInfoPath = "BuildInfo";
    static constexpr const char* FirstWindow = "GameWindow";

    // Empty until the first play scene has started; replaced by every start.
    static inline ::BuildInfo BuildInfo;

protected:
    void Start() override;

private:
    engine::core::Routine StartCo();
    // The record from the resource; an empty one, with an error, when it is missing or unreadable.
    static ::BuildInfo ReadBuildInfo();
};
