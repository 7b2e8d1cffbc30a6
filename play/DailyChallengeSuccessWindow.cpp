/*
 * Pays the played day's reward inside Show, then lets the player raise the coins with a rewarded
 * video or go home. Show takes the amounts from GameData::dailyConfig and keeps the coins in
 * rewardCoin, from which the video callback works out the extra pay. Two flags, cleared at each
 * Show, limit the bonus and the exit to once per showing. Leaving is done by firing an event with
 * this window as its sender.
 */
#include "play/DailyChallengeSuccessWindow.h"

#include <cstdio>
#include <utility>

#include "app/ButtonExtension.h"
#include "app/ExitGameEventArg.h"
#include "app/SoundComponent.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerRecords.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/EventComponent.h"
#include "platform/AdController.h"
#include "platform/AdHelper.h"
#include "platform/AnalysisController.h"
#include "platform/EventParams.h"
#include "play/GameData.h"
#include "play/SuccessWindow.h"

using engine::core::Log;
using engine::core::Ref;

namespace {

// Built during static initialization, this object ties the window's name to a function that adds
// the component to a given object.
const UIFrameWork::WindowClasses::Registration registerDailyChallengeSuccessWindow{
    DailyChallengeSuccessWindow::Name, [](engine::core::GameObject& object) -> UIFrameWork::UIBaseWindow& {
        return object.AddComponent<DailyChallengeSuccessWindow>();
    }};

PlayerDataManager* Players() { return PlayerRecords::Manager("DailyChallengeSuccessWindow"); }


void PlaySound(int soundId) {
    // Without a sound component the sound is skipped, and nothing is logged.
    if (auto* sound = engine::framework::ComponentRegistry::GetComponent<SoundComponent>()) sound->PlaySound(soundId);
}

}  // namespace

DailyChallengeSuccessWindow::DailyChallengeSuccessWindow() = default;
DailyChallengeSuccessWindow::~DailyChallengeSuccessWindow() = default;

void DailyChallengeSuccessWindow::Start() {
    ButtonExtension::AddListener(btnHome.Get(), [this] { OnClickHome(); });
    ButtonExtension::AddListener(btnWatchVideo.Get(), [this] { OnClickWatchVideo(); });
}

std::string DailyChallengeSuccessWindow::DateText(int year, int month, int day) {
    char text[32];
    // The widths are minimums, so a four-digit year prints in full while month 3 becomes 03.
    std::snprintf(text, sizeof text, "%02d%02d%02d", year, month, day);
    return text;
}

void DailyChallengeSuccessWindow::Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
                                       UIFrameWork::WindowHideAction hideAction, std::string showTrigger) {
    UIBaseWindow::Show(std::move(windowShowParameter), std::move(hideAction), std::move(showTrigger));
    // Both flags and the video button are reset because the same window object can be shown again;
    // otherwise a used button would stay dead or hidden the next time.
    leaving = false;
    videoWatched = false;
    if (btnWatchVideo) btnWatchVideo->gameObject().SetActive(true);
    PlaySound(WinSound);
    const std::optional<XlsxInfo::DailyConfig>& dayRow = GameData::dailyConfig;
    if (!dayRow) Log::Error("DailyChallengeSuccessWindow: no day was played; nothing is paid");
    rewardCoin = dayRow ? dayRow->rewardCoin : 0;
    const int flowers = dayRow ? dayRow->rewradFlower : 0;
    if (txtRewardCoin) txtRewardCoin->SetText("X" + std::to_string(rewardCoin));
    if (txtRewardFlower) txtRewardFlower->SetText("X" + std::to_string(flowers));
    // With no day both texts have already been set to X0; returning here skips the payment and the
    // success event.
    if (!dayRow) return;
    if (PlayerDataManager* players = Players()) {
        // The base reward is paid before any button is pressed, so going straight home loses
        // nothing. The video callback therefore adds only the difference.
        players->coinInfo.AddCoins(rewardCoin);
        players->FurnitureCoinInfo.AddFCoins(flowers);
    }
    AnalysisController::TraceEvent(
        "daily_success", EventParams{{"level", static_cast<std::int64_t>(PlayerRecords::CurrentLevel())},
                                     {"date", DateText(dayRow->year, dayRow->month, dayRow->day)}});
}

void DailyChallengeSuccessWindow::OnClickWatchVideo() {
    AnalysisController::TraceEvent("click_3coins_video",
                                   EventParams{{"level", static_cast<std::int64_t>(PlayerRecords::CurrentLevel())}});
    PlaySound(ClickSound);
    // The ad may finish after this window is destroyed, so the callback holds a Ref and looks the
    // window up again instead of capturing this.
    const Ref<DailyChallengeSuccessWindow> self(*this);
    AdController::ShowRewardedAd(
        [self] {
            if (DailyChallengeSuccessWindow* window = self.Get()) window->OnWatchVideoCallback();
        },
        "");
}

void DailyChallengeSuccessWindow::OnWatchVideoCallback() {
    // A repeated callback would pay the bonus again, so the flag is tested first and set before
    // anything is paid.
    if (videoWatched || !GameData::dailyConfig) return;
    videoWatched = true;
    if (btnWatchVideo) btnWatchVideo->gameObject().SetActive(false);
    // For a reward of 50 the text counts from 50 to 150, while only 2 * 50 = 100 coins are added,
    // because Show has paid the first 50. The coins are added at once, without waiting for the
    // count to end.
    StartRoutine(ChangeText(trRewardCoin, txtRewardCoin, rewardCoin, 3 * rewardCoin, CountUpSeconds));
    if (PlayerDataManager* players = Players()) players->coinInfo.AddCoins(2 * rewardCoin);
}

engine::core::Routine DailyChallengeSuccessWindow::ChangeText(Ref<engine::core::Transform> trTarget,
                                                              Ref<engine::ugui::Text> text, int sourceNum,
                                                              int targetNum, float duration) {
    return SuccessWindow::CountUp(std::move(trTarget), std::move(text), sourceNum, targetNum, duration, PulseStep);
}

void DailyChallengeSuccessWindow::OnClickHome() {
    if (leaving) return;
    // Set before the event is fired, so a second tap during the exit neither fires it again nor
    // reaches the ad call below.
    leaving = true;
    AnalysisController::TraceEvent("click_success_home",
                                   EventParams{{"level", static_cast<std::int64_t>(PlayerRecords::CurrentLevel())}});
    PlaySound(ClickSound);
    if (auto* events = engine::framework::ComponentRegistry::GetComponent<engine::framework::EventComponent>())
        events->Fire(Ref<DailyChallengeSuccessWindow>(*this), ExitGameEventArg::Create(1, true));
    else
        Log::Error("DailyChallengeSuccessWindow: no event component to end the level");
    // Reached even when no event component was found, since that case is only logged.
    AdHelper::CheckPlayPlayExitGameInterstitialAd();
}
