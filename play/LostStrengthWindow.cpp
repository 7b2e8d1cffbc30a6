/*
 * Drives a confirmation window whose buttons close it, leave the level or restart it. Show and
 * Hide run the base window's work first, then replace any running fade and switch the touch mask.
 * Home spends a life and fires the exit event, while restart goes through a lives check before
 * Restart spends one and reloads the board.
 */
#include "play/LostStrengthWindow.h"

#include <utility>

#include "app/ButtonExtension.h"
#include "app/ExitGameEventArg.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/EventComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ugui/UiTweens.h"
#include "platform/AdHelper.h"
#include "platform/AnalysisController.h"
#include "play/FailWindowCalls.h"
#include "play/GameData.h"
#include "play/GameWindow.h"
#include "play/HomeScreens.h"

namespace {

// Built during static initialization, this ties the window name to a factory that adds the
// component to a given object.
const UIFrameWork::WindowClasses::Registration registerLostStrengthWindow{
    LostStrengthWindow::Name, [](engine::core::GameObject& object) -> UIFrameWork::UIBaseWindow& {
        return object.AddComponent<LostStrengthWindow>();
    }};

}  // namespace

void LostStrengthWindow::Start() {
    ButtonExtension::AddListener(btnClose.Get(), [this] { OnClickClose(); });
    ButtonExtension::AddListener(btnCloseAll.Get(), [this] { OnClickClose(); });
    ButtonExtension::AddListener(btnHome.Get(), [this] { OnClickHome(); });
    ButtonExtension::AddListener(btnRestart.Get(), [this] { OnClickRestart(); });
}

void LostStrengthWindow::Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
                              UIFrameWork::WindowHideAction hideAction, std::string showTrigger) {
    UIBaseWindow::Show(std::move(windowShowParameter), std::move(hideAction), std::move(showTrigger));
    // Rearms the home button, which otherwise stays dead after its first press.
    homeTaken = false;
    if (engine::ugui::CanvasGroup* group = canvasGroup.Get()) {
        // A show during the fade-out starts over from nothing.
        engine::tween::Tweens::Kill(group);
        group->SetAlpha(0);
        engine::ugui::UiTweens::FadeTo(*group, 1, FadeInDuration);
    }
    if (gaTouchMask) gaTouchMask->SetActive(false);
}

void LostStrengthWindow::Hide(std::string hideTrigger, bool invokeHideAction) {
    UIBaseWindow::Hide(std::move(hideTrigger), invokeHideAction);
    if (engine::ugui::CanvasGroup* group = canvasGroup.Get()) {
        // The running fade is stopped but alpha is left alone, so a hide during the fade-in
        // continues from the current opacity.
        engine::tween::Tweens::Kill(group);
        engine::ugui::UiTweens::FadeTo(*group, 0, FadeOutDuration);
    }
    if (gaTouchMask) gaTouchMask->SetActive(true);
}

void LostStrengthWindow::OnClickClose() {
    FailWindowCalls::PlayClick();
    Hide();
}

void LostStrengthWindow::OnClickHome() {
    if (homeTaken) return;
    // Set before any other work, so a repeated press returns before it can cost a life.
    homeTaken = true;
    AnalysisController::TraceEvent("click_sure_home", FailWindowCalls::LevelParams(Name));
    FailWindowCalls::PlayClick();
    // If no player manager is found, no life is taken but the exit still goes ahead.
    if (PlayerDataManager* players = FailWindowCalls::Players(Name)) players->liveInfo.CostLive();
    auto* events = engine::framework::ComponentRegistry::GetComponent<engine::framework::EventComponent>();
    if (events)
        events->Fire(engine::core::Ref<LostStrengthWindow>(*this), ExitGameEventArg::Create(GameData::IsDaily ? 1 : 0, false));
    else
        engine::core::Log::Error("LostStrengthWindow: no event component to end the level");
    // Runs after the exit event, and also when no event component was found.
    AdHelper::CheckPlayPlayExitGameInterstitialAd();
}

void LostStrengthWindow::OnClickRestart() {
    AnalysisController::TraceEvent("click_sure_restart", FailWindowCalls::LevelParams(Name));
    FailWindowCalls::PlayClick();
    PlayerDataManager* players = FailWindowCalls::Players(Name);
    if (!players) return;
    // A single remaining life is not enough, as restarting would leave 0; with 2 lives the restart
    // goes through and leaves 1.
    if (players->infinity.IsInfinity() || players->liveInfo.LivesNum() > 1)
        Restart();
    else
        HomeScreens::Open(Name, HomeScreens::LivesBuying);
}

// Does not check the number of lives itself; OnClickRestart does that before calling.
void LostStrengthWindow::Restart() {
    GameWindow* play = FailWindowCalls::PlayWindow(Name);
    // Without the board nothing reloads, so no life is spent.
    if (!play) return;
    if (PlayerDataManager* players = FailWindowCalls::Players(Name)) players->liveInfo.CostLive();
    play->AutoLoadLevel();
    // Unlike close, this also runs the hide action, so the window underneath goes away too.
    HideWithAction();
}
