/*
 * Offers two ways on from a lost board. Retry makes sure of the coins and the play window before
 * it charges, resumes the board and hides. Giving up opens a confirmation, and this window hides
 * only when that one calls back. Pressing on the window fades two canvas groups, and releasing
 * brings both back to full alpha.
 */
#include "play/FailedWindow.h"

#include <utility>

#include "app/ButtonExtension.h"
#include "app/UIFrameWork/UIManager.h"
#include "data/PlayerDataManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ugui/UiTweens.h"
#include "platform/AnalysisController.h"
#include "play/FailWindowCalls.h"
#include "play/GameData.h"
#include "play/GameWindow.h"
#include "play/HomeScreens.h"
#include "play/LostStrengthWindow.h"

namespace {

const UIFrameWork::WindowClasses::Registration registerFailedWindow{
    FailedWindow::Name, [](engine::core::GameObject& object) -> UIFrameWork::UIBaseWindow& {
        return object.AddComponent<FailedWindow>();
    }};

}  // namespace

void FailedWindow::Start() {
    ButtonExtension::AddListener(btnGiveUp.Get(), [this] { OnClickGiveUp(); });
    ButtonExtension::AddListener(btnRetry.Get(), [this] { OnClickRetry(); });
}

void FailedWindow::Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
                        UIFrameWork::WindowHideAction hideAction, std::string showTrigger) {
    UIBaseWindow::Show(std::move(windowShowParameter), std::move(hideAction), std::move(showTrigger));
    // Read once, because CurLevel looks the value up at each call: the limit check and the event
    // name then use the same level.
    const int level = FailWindowCalls::CurLevel(Name);
    // A daily game is reported at any level, with its date. Otherwise level 50 still sends
    // fail_level_50, while level 51 sends nothing.
    if (GameData::IsDaily) {
        AnalysisController::TraceEvent(
            "daily_fail", EventParams{{"level", level}, {"date", FailWindowCalls::DailyDate()}, {"reason", "box"}});
    } else if (level <= LastReportedLevel) {
        AnalysisController::TraceEvent("fail_level_" + std::to_string(level), "");
    }
}

void FailedWindow::OnClickGiveUp() {
    AnalysisController::TraceEvent("click_fail_giveup", FailWindowCalls::LevelParams(Name));
    FailWindowCalls::PlayClick();
    // This window stays open beneath the confirmation. The callback holds a Ref, so it does
    // nothing if this window has been destroyed by the time it runs.
    UIFrameWork::UIManager::Instance().ShowWindow(
        LostStrengthWindow::Name,
        [self = engine::core::Ref<FailedWindow>(*this)](const std::optional<UIFrameWork::WindowParameter>& parameter) {
            if (FailedWindow* window = self.Get()) window->OnHideLostStrengthWindow(parameter);
        });
}

// The parameter is not looked at: each call of this action hides the window.
void FailedWindow::OnHideLostStrengthWindow(const std::optional<UIFrameWork::WindowParameter>&) { Hide(); }

void FailedWindow::OnClickRetry() {
    AnalysisController::TraceEvent("click_fail_playon", FailWindowCalls::LevelParams(Name));
    FailWindowCalls::PlayClick();
    PlayerDataManager* players = FailWindowCalls::Players(Name);
    if (!players) return;
    // Exactly 60 coins are enough. With 59 the shop opens and this window is not hidden, so the
    // player can press retry again after buying.
    if (players->coinInfo.CoinsNum() < PlayOnCoins) {
        HomeScreens::Open(Name, HomeScreens::Shop);
        return;
    }
    GameWindow* play = FailWindowCalls::PlayWindow(Name);
    // Without the board there is nothing to play on with, so nothing is charged.
    if (!play) return;
    players->coinInfo.CostCoins(PlayOnCoins);
    play->RetryPlace();
    // Hiding comes last, so each early return above leaves the window open for another choice.
    Hide();
}

void FailedWindow::OnPointerDown(engine::ugui::PointerEventData&) {
    AnalysisController::TraceEvent("click_fail_holdon", FailWindowCalls::LevelParams(Name));
    // By default the popup group goes to 0.8 while the other group vanishes completely.
    FadeGroups(fade, 0);
}

void FailedWindow::OnPointerUp(engine::ugui::PointerEventData&) { FadeGroups(1, 1); }

void FailedWindow::FadeGroups(float popupAlpha, float fadeOutAlpha) {
    // A release during the press's fade takes over from where the alphas stand.
    if (engine::ugui::CanvasGroup* group = popupGroup.Get()) {
        // Ends a fade still running on this group, so two fades do not pull its alpha towards
        // different targets.
        engine::tween::Tweens::Kill(group);
        engine::ugui::UiTweens::FadeTo(*group, popupAlpha, FadeDuration);
    }
    // Each group is tested by itself, so one still fades when the other is not set.
    if (engine::ugui::CanvasGroup* group = fadeOutGroup.Get()) {
        engine::tween::Tweens::Kill(group);
        engine::ugui::UiTweens::FadeTo(*group, fadeOutAlpha, FadeDuration);
    }
}
