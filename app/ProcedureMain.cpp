/*
 * Builds the home, then turns a level-start event into a scene switch. The event handler either
 * turns the start down, with the lives window, a toast or a log entry, or starts a routine on the
 * entry object; the routine's load callback ends the switch. switching is set just before the
 * routine starts and cleared in that callback, so two loads do not overlap. OnProcedureStart
 * serves both entering the state and recovering from a failed load.
 */
#include "app/ProcedureMain.h"

#include "app/Dbg.h"
#include "app/GameEntry.h"
#include "app/HomeDecoration.h"
#include "app/LevelGameEventArg.h"
#include "app/MainScreen.h"
#include "app/ProcedureGame.h"
#include "app/SceneChangeScreen.h"
#include "app/SceneComponent.h"
#include "app/ToastScreen.h"
#include "app/UIManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Waits.h"
#include "engine/framework/EventComponent.h"
#include "play/GameData.h"

using engine::framework::ProcedureOwner;

namespace {

constexpr const char* LivesWindow = "LivesBuyingWin_UIView";
constexpr const char* ComingSoonKey = "coming soon";

}  // namespace

void ProcedureMain::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    if (auto* events = GameEntry::Event())
        levelStartToken = events->Subscribe(LevelGameEventArg::EventId(),
                                            [this](const std::any& sender, const engine::framework::GameEventArgs& e) {
                                                OnLevelGameStart(sender, e);
                                            });
    fsm = engine::core::Ref<ProcedureOwner>(procedureOwner);
    switching = false;
    OnProcedureStart();
}

void ProcedureMain::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    // Zero means no subscription is held. The handler captures this, so it is taken off when the
    // state is left.
    if (auto* events = GameEntry::Event(); events != nullptr && levelStartToken != 0)
        events->Unsubscribe(LevelGameEventArg::EventId(), levelStartToken);
    levelStartToken = 0;
}

void ProcedureMain::OnProcedureStart() {
    ::PlayerDataManager* players = GameEntry::PlayerDataManager();
    HomeDecoration* decoration = GameEntry::HomeDecorationManager();
    GameMain::UIManager* manager = GameEntry::UIManager();
    // All three are tested before the first change, so a missing one does not leave the home half
    // built.
    if (players == nullptr || decoration == nullptr || manager == nullptr) {
        Dbg::LogError("ProcedureMain: the home cannot be built without the player data, decoration and screens");
        return;
    }
    players->mainUIChestInfo.Opened();
    decoration->InitData();
    // The main screen must be stored before CheckGuideAndEffect, which reads mainUI_UI to run the
    // guide.
    mainUI_UI = engine::core::Ref<GameMain::BaseUIView>(manager->OpenUI(MainScreen::ClassName));
    decoration->InitDecoration();
    CheckGuideAndEffect();
}

void ProcedureMain::CheckGuideAndEffect() {
    ::PlayerDataManager* players = GameEntry::PlayerDataManager();
    if (players == nullptr) return;
    players->mainUIChestInfo.ReadyForShow();
    // A true result ends the method, so the guide check is skipped for this call.
    if (players->mainUIChestInfo.CheckShowCollectCountsAni()) return;
    if (auto* main = dynamic_cast<MainScreen*>(mainUI_UI.Get()))
        main->CheckGuide();
    else
        Dbg::LogError("ProcedureMain: the main screen is not open; no guide check");
}

void ProcedureMain::OnLevelGameStart(const std::any&, const engine::framework::GameEventArgs&) {
    if (switching) {
        engine::core::Log::Warning("ProcedureMain: a level is already starting; this level start is ignored");
        return;
    }
    ::PlayerDataManager* players = GameEntry::PlayerDataManager();
    GameMain::UIManager* manager = GameEntry::UIManager();
    GameEntry* entry = GameEntry::Instance();
    if (players == nullptr || manager == nullptr || entry == nullptr) {
        Dbg::LogError("ProcedureMain: a level cannot start without the player data, screens and entry");
        return;
    }
    // Infinite lives pass whatever the count; otherwise zero lives or fewer open the window. This
    // return and the next leave switching false, so a later event is tried afresh.
    if (!players->infinity.IsInfinity() && players->liveInfo.LivesNum() <= 0) {
        manager->OpenUI(LivesWindow);
        return;
    }
    // With 50 configured levels, CurLevel 50 still starts (50 < 50 is false), while 51 shows the
    // toast.
    if (static_cast<int>(GameData::LevelConfigDic().size()) < players->accountInfo.CurLevel()) {
        const LanguageDataComponent* language = GameEntry::LanguageData();
        ToastScreen::Tip(language != nullptr ? language->GetLocalization(ComingSoonKey) : ComingSoonKey);
        return;
    }
    // Comes after the refusals, so the chest info hears only of accepted starts.
    players->mainUIChestInfo.OnStartLevelGame();
    switching = true;
    entry->StartRoutine(EnterGameIenumrator());
}

engine::core::Routine ProcedureMain::EnterGameIenumrator() {
    GameMain::UIManager* manager = GameEntry::UIManager();
    changeSceneUI = engine::core::Ref<GameMain::BaseUIView>(manager->OpenUI(SceneChangeScreen::ClassName));
    co_await engine::core::WaitSeconds(SwitchCoverSeconds);
    // The wait lets the overlay cover the screen before the home screens are cleared.
    manager->ClearAll();
    ::SceneComponent* scenes = GameEntry::Scene();
    if (scenes == nullptr) {
        Dbg::LogError("ProcedureMain: there is no scene component to load the play scene");
        OnLoadComplete(nullptr);
        co_return;
    }
    scenes->LoadScene(PlaySceneName, [this](engine::core::AsyncOperation* operation) { OnLoadComplete(operation); });
}

void ProcedureMain::OnLoadComplete(engine::core::AsyncOperation* operation) {
    switching = false;
    if (operation == nullptr) {
        Dbg::LogError(std::string("ProcedureMain: the play scene ") + PlaySceneName +
                      " did not load; the home is built again");
        // The routine has already cleared the screens and the state has not changed, so the home
        // is built again in place.
        OnProcedureStart();
    } else if (ProcedureOwner* owner = fsm.Get()) {
        owner->ChangeState<ProcedureGame>();
    }
    // Runs after either outcome, once the rebuild or the state change has been made behind the
    // overlay.
    if (auto* overlay = dynamic_cast<SceneChangeScreen*>(changeSceneUI.Get()))
        overlay->OnExit([this] { OnExit(); });
}
