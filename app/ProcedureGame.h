#pragma once

#include <any>

#include "app/BaseUIView.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/framework/GameEventArgs.h"
#include "engine/framework/ProcedureBase.h"
#include "engine/framework/ProcedureComponent.h"

// The play procedure: on a level-end event it covers the screen with the scene-change overlay,
// clears the home screens and unloads the play scene, then changes back to the home procedure; once
// the overlay has gone the exit advert may play. While such a switch runs, a further level-end
// event is ignored with a warning.
class ProcedureGame : public engine::framework::ProcedureBase {
public:
    void OnEnter(engine::framework::ProcedureOwner& procedureOwner) override;
    void OnLeave(engine::framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

    void OnProcedureStart() {}
    void CheckGuideAndEffect() {}
    void OnLevelGameEnd(const std::any& sender, const engine::framework::GameEventArgs& e);
    engine::core::Routine ExitGameIenumrator();
    // Null when the unload failed: play goes on and the overlay leaves.
    void OnLoadComplete(engine::core::AsyncOperation* operation);
    void OnExitGame();

    engine::core::Ref<engine::framework::ProcedureOwner> fsm;
    engine::core::Ref<GameMain::BaseUIView> changeSceneUI;

private:
    int levelEndToken = 0;
    bool switching = false;
};
