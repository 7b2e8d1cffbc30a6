/*
 * Lets the player answer a daily that ran out of time, by paying coins for more time or by giving
 * up. Start wires the two buttons to their click handlers, and Show logs the failure after the
 * base class has shown the window. Paying hides this popup at once, while giving up opens a second
 * window and hides this one when that window's callback arrives.
 */
#include "play/TimeOutWindow.h"

#include <utility>

#include "app/ButtonExtension.h"
#include "app/UIFrameWork/UIManager.h"
#include "data/PlayerDataManager.h"
#include "platform/AnalysisController.h"
#include "play/FailWindowCalls.h"
#include "play/GameWindow.h"
#include "play/HomeScreens.h"
#include "play/LostStrengthWindow.h"

namespace {

const UIFrameWork::WindowClasses::Registration registerTimeOutWindow{
    TimeOutWindow::Name, [](engine::core::GameObject& object) -> UIFrameWork::UIBaseWindow& {
        return object.AddComponent<TimeOutWindow>();
    }};

}  // namespace

void TimeOutWindow::Start() {
    ButtonExtension::AddListener(btnGiveUp.Get(), [this] { OnClickGiveUp(); });
    ButtonExtension::AddListener(btnRetry.Get(), [this] { OnClickRetry(); });
}

void TimeOutWindow::Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
                         UIFrameWork::WindowHideAction hideAction, std::string showTrigger) {
    UIBaseWindow::Show(std::move(windowShowParameter), std::move(hideAction), std::move(showTrigger));
    AnalysisController::TraceEvent("daily_fail", EventParams{{"level", FailWindowCalls::CurLevel(Name)},
                                                             {"date", FailWindowCalls::DailyDate()},
                                                             {"reason", "time"}});
}

void TimeOutWindow::OnClickGiveUp() {
    FailWindowCalls::PlayClick();
    // The callback holds a Ref instead of capturing this, and checks it when it runs, so a popup
    // destroyed in the meantime is skipped.
    UIFrameWork::UIManager::Instance().ShowWindow(
        LostStrengthWindow::Name,
        [self = engine::core::Ref<TimeOutWindow>(*this)](const std::optional<UIFrameWork::WindowParameter>& parameter) {
            if (TimeOutWindow* window = self.Get()) window->OnHideLostStrengthWindow(parameter);
        });
}

void TimeOutWindow::OnHideLostStrengthWindow(const std::optional<UIFrameWork::WindowParameter>&) { Hide(); }

void TimeOutWindow::OnClickRetry() {
    FailWindowCalls::PlayClick();
    PlayerDataManager* players = FailWindowCalls::Players(Name);
    if (!players) return;
    // With 59 coins the shop opens and this popup stays up behind it, as Hide() is not reached;
    // exactly 60 is enough to pay.
    if (players->coinInfo.CoinsNum() < RetryCoins) {
        HomeScreens::Open(Name, HomeScreens::Shop);
        return;
    }
    // The play window is looked up before coins are taken, so the player isn't charged when there
    // is no window to add time to.
    GameWindow* play = FailWindowCalls::PlayWindow(Name);
    if (!play) return;
    players->coinInfo.CostCoins(RetryCoins);
    play->AddTime();
    Hide();
}
