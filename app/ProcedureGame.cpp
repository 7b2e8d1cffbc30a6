/*
 * Listens for the level-end event while play is the current state and runs the way back to the
 * home. The event handler checks its inputs and starts a routine on the entry object; that routine
 * covers, clears and unloads, and its completion callback changes the state. The switching flag
 * spans the time from the accepted event to that callback, so a single exit runs at a time.
 */
#include "app/ProcedureGame.h"

#include "app/Dbg.h"
#include "app/ExitGameEventArg.h"
#include "app/GameEntry.h"
#include "app/ProcedureMain.h"
#include "app/SceneChangeScreen.h"
#include "app/SceneComponent.h"
#include "app/UIManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Waits.h"
#include "engine/framework/EventComponent.h"
#include "platform/AdHelper.h"

using engine::framework::ProcedureOwner;

void ProcedureGame::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    if (auto* events = GameEntry::Event())
        levelEndToken = events->Subscribe(ExitGameEventArg::EventId(),
                                          [this](const std::any& sender, const engine::framework::GameEventArgs& e) {
                                              OnLevelGameEnd(sender, e);
                                          });
    // Kept because OnLoadComplete gets no owner, yet has to change the state.
    fsm = engine::core::Ref<ProcedureOwner>(procedureOwner);
    switching = false;
}

void ProcedureGame::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    // Token 0 stands for no subscription. The handler captures this, so it must not stay
    // subscribed after the state is left.
    if (auto* events = GameEntry::Event(); events != nullptr && levelEndToken != 0)
        events->Unsubscribe(ExitGameEventArg::EventId(), levelEndToken);
    levelEndToken = 0;
}

void ProcedureGame::OnLevelGameEnd(const std::any&, const engine::framework::GameEventArgs& e) {
    if (switching) {
        engine::core::Log::Warning("ProcedureGame: the level is already ending; this level end is ignored");
        return;
    }
    const auto* end = dynamic_cast<const ExitGameEventArg*>(&e);
    ::PlayerDataManager* players = GameEntry::PlayerDataManager();
    GameEntry* entry = GameEntry::Instance();
    if (end == nullptr || players == nullptr || entry == nullptr) {
        Dbg::LogError("ProcedureGame: a level end without its argument, the player data or the entry");
        return;
    }
    // Reached once per accepted level end: a repeat during the switch has returned above, so one
    // result is not reported twice.
    players->mainUIChestInfo.OnExitGame(end->IsSuccess, end->GameType);
    switching = true;
    entry->StartRoutine(ExitGameIenumrator());
}

engine::core::Routine ProcedureGame::ExitGameIenumrator() {
    GameMain::UIManager* manager = GameEntry::UIManager();
    changeSceneUI = engine::core::Ref<GameMain::BaseUIView>(manager->OpenUI(SceneChangeScreen::ClassName));
    co_await engine::core::WaitSeconds(ProcedureMain::SwitchCoverSeconds);
    manager->ClearAll();
    ::SceneComponent* scenes = GameEntry::Scene();
    if (scenes == nullptr) {
        Dbg::LogError("ProcedureGame: there is no scene component to unload the play scene");
        // Null takes the failure path, which clears switching; without this call further level
        // ends would be ignored.
        OnLoadComplete(nullptr);
        co_return;
    }
    scenes->OnExitScene(ProcedureMain::PlaySceneName,
                        [this](engine::core::AsyncOperation* operation) { OnLoadComplete(operation); });
}

void ProcedureGame::OnLoadComplete(engine::core::AsyncOperation* operation) {
    switching = false;
    if (operation == nullptr) {
        Dbg::LogError(std::string("ProcedureGame: the play scene ") + ProcedureMain::PlaySceneName +
                      " did not unload; play goes on");
        // The empty callback leaves out OnExitGame, so a failed unload plays no advert.
        if (auto* overlay = dynamic_cast<SceneChangeScreen*>(changeSceneUI.Get())) overlay->OnExit({});
        return;
    }
    // The state changes before the overlay is told to leave; OnExitGame waits for the overlay's
    // callback.
    if (ProcedureOwner* owner = fsm.Get()) owner->ChangeState<ProcedureMain>();
    if (auto* overlay = dynamic_cast<SceneChangeScreen*>(changeSceneUI.Get()))
        overlay->OnExit([this] { OnExitGame(); });
}

void ProcedureGame::OnExitGame() {
    if (AdHelper::CanPlayExitGameAd()) AdHelper::PlayExitGameInterstitialAd([] {});
}
