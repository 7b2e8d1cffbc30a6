#pragma once

#include <any>

#include "app/BaseUIView.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/framework/GameEventArgs.h"
#include "engine/framework/ProcedureBase.h"
#include "engine/framework/ProcedureComponent.h"

// The home procedure: builds the home screens and, on a level-start event, covers the screen with
// the scene-change overlay, clears the home screens and loads the play scene, then changes to the
// play procedure. While such a switch runs, a further level-start event is ignored with a warning.
class ProcedureMain : public engine::framework::ProcedureBase {
public:
    static constexpr float SwitchCoverSeconds = 1.5f;
    static constexpr const char* PlaySceneName = "Vellomar";

    void OnEnter(engine::framework::ProcedureOwner& procedureOwner) override;
    void OnLeave(engine::framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

    void OnProcedureStart();
    void CheckGuideAndEffect();
    void OnLevelGameStart(const std::any& sender, const engine::framework::GameEventArgs& e);
    engine::core::Routine EnterGameIenumrator();
    // Null when the load failed: the home is built again and the overlay leaves.
    void OnLoadComplete(engine::core::AsyncOperation* operation);
    void OnExit() {}

    engine::core::Ref<engine::framework::ProcedureOwner> fsm;
    // The scene-change overlay and the main screen, reached by class name.
    engine::core::Ref<GameMain::BaseUIView> changeSceneUI;
    engine::core::Ref<GameMain::BaseUIView> mainUI_UI;

    bool Switching() const { return switching; }

private:
    int levelStartToken = 0;
    bool switching = false;
};
