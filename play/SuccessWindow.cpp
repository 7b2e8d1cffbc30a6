/*
 * Carries a won level through its popup. PlayShow copies the level's config row and pays from it,
 * and that copy later sizes the video bonus. The clip's refresh methods turn the stored box
 * indexes into cached tracks, start the bar routines and queue completed boxes in BoxLevelDic,
 * which ShowComplete and OnHideBoxWindow drain one at a time. RefreshJourneyBoxProgress moves the
 * stored level on, so methods before it see the won level and later ones the next level; the order
 * of the clip's events therefore matters.
 */
#include "play/SuccessWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/ButtonExtension.h"
#include "app/ExitGameEventArg.h"
#include "app/ResourceManager.h"
#include "app/SoundComponent.h"
#include "app/UIFrameWork/UIManager.h"
#include "data/LocalizationText.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerRecords.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/EventComponent.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "platform/AdController.h"
#include "platform/AdHelper.h"
#include "platform/AnalysisController.h"
#include "platform/EventParams.h"
#include "play/GameData.h"
#include "play/GameWindow.h"
#include "play/OpenJourneyBoxWindow.h"
#include "play/OpenLevelBoxWindow.h"

using engine::core::Log;
using engine::core::Ref;
using engine::tween::TransformTweens;

namespace {

const UIFrameWork::WindowClasses::Registration registerSuccessWindow{
    SuccessWindow::Name,
    [](engine::core::GameObject& object) -> UIFrameWork::UIBaseWindow& { return object.AddComponent<SuccessWindow>(); }};

// At this row the span is the whole target, since no earlier box has used up levels.
constexpr int FirstLevelBox = 1;
// Journey row 1 is the start of the journey and never opens as a box.
constexpr int FirstJourneyBox = 2;

PlayerDataManager* Players() { return PlayerRecords::Manager("SuccessWindow"); }

void PlaySound(int soundId) {
    if (auto* sound = engine::framework::ComponentRegistry::GetComponent<SoundComponent>()) sound->PlaySound(soundId);
}

EventParams LevelParams(int level) { return EventParams{{"level", static_cast<std::int64_t>(level)}}; }

// Six rounds of two steps: at a step of 0.105 that is 6 × 0.21 = 1.26 seconds. The sequence is
// returned so that CountUp can kill it sooner.
engine::tween::Sequence Pulse(engine::core::Transform& transform, float step) {
    engine::tween::Sequence sequence = engine::tween::MakeSequence();
    sequence.Append(TransformTweens::ScaleTo(transform, {1.1f, 1.1f, 1}, step))
        .Append(TransformTweens::ScaleTo(transform, {1, 1, 1}, step));
    sequence.SetLoops(6);
    return sequence;
}

// Reduces either config table to row id and target, so ComputeTrack needs to know neither row
// type.
template <class Row, class Field>
std::map<int, int> Targets(const std::map<int, Row>& rows, Field field) {
    std::map<int, int> targets;
    for (const auto& [id, row] : rows) targets.emplace(id, row.*field);
    return targets;
}

}  // namespace

SuccessWindow::SuccessWindow() {
    // These keys are the names the clip's events call, so a key and its event must change
    // together.
    RegisterMethod("RefreshTheme", [this] { RefreshTheme(); });
    RegisterMethod("RefreshLevelBox", [this] { RefreshLevelBox(); });
    RegisterMethod("RefreshJourneyBox", [this] { RefreshJourneyBox(); });
    RegisterMethod("RefreshLevelBoxProgress", [this] { RefreshLevelBoxProgress(); });
    RegisterMethod("RefreshJourneyBoxProgress", [this] { RefreshJourneyBoxProgress(); });
    RegisterMethod("PlayPopupSound", [this] { PlayPopupSound(); });
    RegisterMethod("OnButtonCanTouch", [this] { OnButtonCanTouch(); });
}

SuccessWindow::~SuccessWindow() = default;

void SuccessWindow::Start() {
    for (const auto& button : btnHomes) ButtonExtension::AddListener(button.Get(), [this] { OnClickHome(); });
    for (const auto& button : btnNexts) ButtonExtension::AddListener(button.Get(), [this] { OnClickNext(); });
    ButtonExtension::AddListener(btnWatchVideo.Get(), [this] { OnClickWatchVideo(); });
}

// Gives 0 without a player manager.
int SuccessWindow::CurrentLevel() {
    PlayerDataManager* players = Players();
    return players ? players->accountInfo.CurLevel() : 0;
}

void SuccessWindow::Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
                         UIFrameWork::WindowHideAction hideAction, std::string showTrigger) {
    UIBaseWindow::Show(std::move(windowShowParameter), std::move(hideAction), std::move(showTrigger));
    leaving = false;
    videoWatched = false;
    // Until the clip has settled the level, next would load the level just won again.
    SetButtonsTouchable(false);
    if (btnWatchVideo) btnWatchVideo->gameObject().SetActive(true);
    PlaySound(WinSound);
    PlayShow();
}

// Each call pays the reward, so it must run once per win.
void SuccessWindow::PlayShow() {
    BoxLevelDic.clear();
    levelTrack.reset();
    journeyTrack.reset();
    const int level = CurrentLevel();
    const auto& rows = GameData::LevelConfigDic();
    if (const auto row = rows.find(level); row != rows.end()) {
        levelConfigInfo = row->second;
    } else {
        // Clearing the copy keeps an earlier win's row from being paid; the texts then read X0 and
        // the single-button group shows.
        levelConfigInfo.reset();
        Log::Error("SuccessWindow: level " + std::to_string(level) + " has no row in LevelConfigInfo; nothing is paid");
    }
    const bool canNext = levelConfigInfo && levelConfigInfo->canNext;
    if (gaSingleButton) gaSingleButton->SetActive(!canNext);
    if (gaDoubleButton) gaDoubleButton->SetActive(canNext);
    // The level is not settled yet, so the one to play next is level + 1.
    if (txtNextLevel) txtNextLevel->SetInsertText(std::to_string(level + 1));
    const int coins = levelConfigInfo ? levelConfigInfo->rewardCoin : 0;
    const int flowers = levelConfigInfo ? levelConfigInfo->rewradFlower : 0;
    if (PlayerDataManager* players = Players(); players && levelConfigInfo) {
        players->coinInfo.AddCoins(coins);
        players->FurnitureCoinInfo.AddFCoins(flowers);
    }
    if (txtRewardCoin) txtRewardCoin->SetText("X" + std::to_string(coins));
    if (txtRewardFlower) txtRewardFlower->SetText("X" + std::to_string(flowers));
}

// With targets 1:5, 2:10 and 3:20, index 3 and level 15, the span is 20 - 10 = 10, the text goes
// from 4/10 to 5/10 and the fill from 0.4 to 0.5. Winning level 20 ends at 10/10, a full bar.
SuccessWindow::Track SuccessWindow::ComputeTrack(const std::map<int, int>& targets, int index, int firstIndex,
                                                 int level) {
    Track track;
    track.rowId = index;
    const auto row = targets.find(index);
    if (row == targets.end()) return track;
    track.found = true;
    track.target = row->second;
    track.span = track.target;
    // At firstIndex an earlier row is ignored: with journey targets 1:3 and 2:10, the span at
    // index 2 is 10, not 7. A gap in the ids also leaves the whole target as the span.
    if (index > firstIndex)
        if (const auto previous = targets.find(index - 1); previous != targets.end())
            track.span = track.target - previous->second;
    const int s = track.span;
    const int t = track.target;
    track.beforeText = std::to_string(s + level - t - 1) + "/" + std::to_string(s);
    track.afterText = std::to_string(s + level - t) + "/" + std::to_string(s);
    // A span of zero or less gives no usable fraction, so the fills keep their default of 1. Only
    // the fill is clamped; the text is not.
    if (s > 0) {
        const auto fill = [s](int done) { return std::clamp(static_cast<float>(done) / static_cast<float>(s), 0.0f, 1.0f); };
        track.beforeFill = fill(s - (t - level) - 1);
        track.afterFill = fill(s - (t - level));
    }
    return track;
}

// Computed on first use and kept until a reset, so the bar's start and its later move come from
// the same row. The returned reference points into the optional and is invalid after the next
// reset.
const SuccessWindow::Track& SuccessWindow::LevelTrack() {
    if (!levelTrack) {
        const int index = PlayerData::LevelBoxIndex.Value();
        levelTrack = ComputeTrack(Targets(GameData::LevelBoxInfoDic(), &XlsxInfo::LevelBoxInfo::level), index,
                                  FirstLevelBox, CurrentLevel());
        if (!levelTrack->found)
            Log::Error("SuccessWindow: level box " + std::to_string(index) + " has no row in LevelBoxInfo");
        else if (levelTrack->span <= 0)
            Log::Error("SuccessWindow: level box " + std::to_string(index) + " spans no level");
    }
    return *levelTrack;
}

// Because the track is cached, it still describes the row just filled after
// RefreshJourneyBoxProgress has advanced the stored index.
const SuccessWindow::Track& SuccessWindow::JourneyTrack() {
    if (!journeyTrack) {
        const int index = PlayerData::JourneyBoxIndex.Value();
        journeyTrack = ComputeTrack(Targets(GameData::JourneyConfigDic(), &XlsxInfo::JourneyConfig::game), index,
                                    FirstJourneyBox, CurrentLevel());
        if (!journeyTrack->found)
            Log::Error("SuccessWindow: journey box " + std::to_string(index) + " has no row in JourneyConfig");
        else if (journeyTrack->span <= 0)
            Log::Error("SuccessWindow: journey box " + std::to_string(index) + " spans no level");
    }
    return *journeyTrack;
}

// A box whose target equals the level is left for its popup. With targets 5, 10 and 20, index 1
// and level 10, box 1 is paid and the index becomes 2, where 10 < 10 fails and the loop ends. A
// missing row ends it too.
void SuccessWindow::RefreshLevelBox() {
    const int level = CurrentLevel();
    const auto& rows = GameData::LevelBoxInfoDic();
    // Boxes passed over without opening (one left unclaimed, a level skipped) pay silently.
    for (auto row = rows.find(PlayerData::LevelBoxIndex.Value()); row != rows.end() && row->second.level < level;
         row = rows.find(PlayerData::LevelBoxIndex.Value())) {
        for (const auto& [reward, value] : OpenLevelBoxWindow::Rewards(row->second))
            OpenLevelBoxWindow::Grant(reward, value);
        PlayerData::LevelBoxIndex.SetValue(row->first + 1);
    }
    // The loop may have moved the index, so a track cached earlier could describe a box already
    // paid.
    levelTrack.reset();
    const Track& track = LevelTrack();
    if (imgLevelProgress) imgLevelProgress->SetFillAmount(track.beforeFill);
    if (txtLevelProgress) txtLevelProgress->SetText(track.beforeText);
}

void SuccessWindow::RefreshJourneyBox() {
    journeyTrack.reset();
    const Track& track = JourneyTrack();
    if (imgJourneyProgress) imgJourneyProgress->SetFillAmount(track.beforeFill);
    if (txtJourneyProgress) txtJourneyProgress->SetText(track.beforeText);
}

// The bar moves over later frames, but the box is queued at once, ready for ShowComplete.
void SuccessWindow::RefreshLevelBoxProgress() {
    const Track track = LevelTrack();
    StartRoutine(AddProgress(imgLevelProgress, track.beforeFill, track.afterFill, BarSeconds, txtLevelProgress,
                             track.afterText, trLevelBox));
    // The index moves on at the claim, so a box left unopened is paid by the next win.
    if (track.found && track.target == CurrentLevel()) BoxLevelDic.emplace_back(BoxType::Level, track.rowId);
}

void SuccessWindow::RefreshJourneyBoxProgress() {
    const Track track = JourneyTrack();
    StartRoutine(AddProgress(imgJourneyProgress, track.beforeFill, track.afterFill, BarSeconds, txtJourneyProgress,
                             track.afterText, trJourneyBox));
    const int level = CurrentLevel();
    if (track.found && track.target == level) {
        BoxLevelDic.emplace_back(BoxType::Journey, track.rowId);
        // The journey index moves on here, not at the claim, so the popup is told its box by the
        // queued row id.
        PlayerData::JourneyBoxIndex.SetValue(track.rowId + 1);
    }
    if (IsMilestone(level)) AnalysisController::TraceEvent("level_" + std::to_string(level), std::string_view{});
    AnalysisController::TraceEventWithLevel("ALL_level");
    // Must stay after the target test and the events, which are about the won level, because
    // settling changes the stored one.
    if (PlayerDataManager* players = Players()) players->accountInfo.ClientSettlement();
}

// For example 37, 60 and 250 qualify, while 55, 210 and 1050 do not. The bounds are inclusive, so
// 200 is tested by tens and 1000 by fifties.
bool SuccessWindow::IsMilestone(int level) {
    if (level <= 50) return true;
    if (level <= 200) return level % 10 == 0;
    if (level <= 1000) return level % 50 == 0;
    return false;
}

void SuccessWindow::PlayPopupSound() {
    if (levelConfigInfo && levelConfigInfo->canNext) PlaySound(WinPopupSound);
}

void SuccessWindow::OnButtonCanTouch() {
    SetButtonsTouchable(true);
    // The settlement has already run, so this compares the new stored level. The name is written
    // out and must equal RateUsWindow::Name.
    if (CurrentLevel() == RateUsLevel) UIFrameWork::UIManager::Instance().ShowWindow("RateUsWindow");
}

void SuccessWindow::SetButtonsTouchable(bool touchable) {
    for (const auto& button : btnHomes)
        if (button) button->SetInteractable(touchable);
    for (const auto& button : btnNexts)
        if (button) button->SetInteractable(touchable);
}

void SuccessWindow::RefreshTheme() {
    PlayerDataManager* players = Players();
    if (!players || !themeBg) return;
    const std::string path = ThemeBackgroundPrefix + std::to_string(players->accountInfo.ThemeId());
    if (auto sprite = ResourceManager::LoadResource<engine::render::Sprite>(path, true)) themeBg->SetSprite(*sprite);
    else Log::Error("SuccessWindow: no theme background " + path);
    const float expand = UIFrameWork::UIManager::Instance().ExpandRate;
    themeBg->transform().SetLocalScale({expand, expand, 1});
}

void SuccessWindow::ShowComplete() {
    UIBaseWindow::ShowComplete();
    // Starts the queue as if a box had just hidden; an empty queue goes straight to idle.
    OnHideBoxWindow(std::nullopt);
}

// With a level box and a journey box queued, the first call opens the level box, its hide action
// calls back here for the journey box, and the third call finds the queue empty and restores the
// window.
void SuccessWindow::OnHideBoxWindow(const std::optional<UIFrameWork::WindowParameter>&) {
    if (BoxLevelDic.empty()) {
        if (canvasGroup) canvasGroup->SetAlpha(1);
        if (engine::anim::Animator* animator = Animator()) animator->SetTrigger("idle");
        return;
    }
    const auto [type, rowId] = BoxLevelDic.front();
    // Removed before the box opens, so its hide action finds only the boxes still waiting. The
    // pair was copied out first, since erasing invalidates the front element.
    BoxLevelDic.erase(BoxLevelDic.begin());
    if (canvasGroup) canvasGroup->SetAlpha(0);
    // The box may outlive this window (the scene leaving while it hides).
    const Ref<SuccessWindow> self(*this);
    UIFrameWork::UIManager::Instance().ShowWindow(
        type == BoxType::Level ? OpenLevelBoxWindow::Name : OpenJourneyBoxWindow::Name,
        UIFrameWork::WindowParameter(std::any(static_cast<std::int32_t>(rowId))),
        [self](const std::optional<UIFrameWork::WindowParameter>& parameter) {
            if (SuccessWindow* window = self.Get()) window->OnHideBoxWindow(parameter);
        },
        "show");
}

// The flag is shared with next, so the first press of either wins and later ones are ignored until
// the next Show.
void SuccessWindow::OnClickHome() {
    if (leaving) return;
    leaving = true;
    GoHome();
}

// Unlike the next path, this does not hide the window itself.
void SuccessWindow::GoHome() {
    AnalysisController::TraceEvent("click_success_home", LevelParams(CurrentLevel()));
    PlaySound(ClickSound);
    if (auto* events = engine::framework::ComponentRegistry::GetComponent<engine::framework::EventComponent>())
        events->Fire(Ref<SuccessWindow>(*this), ExitGameEventArg::Create(0, true));
    else
        Log::Error("SuccessWindow: no event component to end the level");
    AdHelper::CheckPlayPlayExitGameInterstitialAd();
}

void SuccessWindow::OnClickNext() {
    if (leaving) return;
    leaving = true;
    const int level = CurrentLevel();
    // A last level marked as leading on has nowhere to go.
    if (!GameData::LevelConfigDic().contains(level)) {
        Log::Warning("SuccessWindow: level " + std::to_string(level) + " has no row; next goes home");
        // Called directly because OnClickHome would return at once with leaving already set.
        GoHome();
        return;
    }
    AnalysisController::TraceEvent("click_success_continue", LevelParams(level));
    PlaySound(ClickSound);
    if (auto* gameWindow = UIFrameWork::UIManager::Instance().GetWindow<GameWindow>(GameWindow::Name))
        gameWindow->AutoLoadLevel();
    else
        Log::Error("SuccessWindow: no GameWindow to load the next level");
    Hide();
    AdHelper::CheckPlayPlayNextGameInterstitialAd();
}

void SuccessWindow::OnClickWatchVideo() {
    PlaySound(ClickSound);
    AnalysisController::TraceEvent("click_3coins_video", LevelParams(CurrentLevel()));
    // The ad may finish after the window is gone, so the callback checks a Ref instead of relying
    // on this.
    const Ref<SuccessWindow> self(*this);
    AdController::ShowRewardedAd(
        [self] {
            if (SuccessWindow* window = self.Get()) window->OnWatchVideoCallback();
        },
        "");
}

// PlayShow already paid one share, so two more make three: a reward of 20 adds 40 and the text
// counts from 20 to 60. The flag stops a repeated callback from paying again. The amount comes
// from the saved row because the stored level has moved on.
void SuccessWindow::OnWatchVideoCallback() {
    if (videoWatched || !levelConfigInfo) return;
    videoWatched = true;
    const int coins = levelConfigInfo->rewardCoin;
    StartRoutine(ChangeText(trRewardCoin, txtRewardCoin, coins, 3 * coins, CountUpSeconds));
    if (PlayerDataManager* players = Players()) players->coinInfo.AddCoins(2 * coins);
    if (btnWatchVideo) btnWatchVideo->gameObject().SetActive(false);
}

engine::core::Routine SuccessWindow::ChangeText(Ref<engine::core::Transform> trTarget, Ref<engine::ugui::Text> text,
                                                int sourceNum, int targetNum, float duration) {
    return CountUp(std::move(trTarget), std::move(text), sourceNum, targetNum, duration, PulseStep);
}

// The arguments are taken by value because the coroutine keeps using them after the caller has
// returned.
engine::core::Routine SuccessWindow::CountUp(Ref<engine::core::Transform> trTarget, Ref<engine::ugui::Text> text,
                                             int sourceNum, int targetNum, float duration, float pulseStep) {
    engine::tween::Sequence iconPulse;
    engine::tween::Sequence textPulse;
    if (trTarget) iconPulse = Pulse(*trTarget, pulseStep);
    if (text) textPulse = Pulse(text->transform(), pulseStep);
    auto currentNum = static_cast<float>(sourceNum);
    while (currentNum < static_cast<float>(targetNum)) {
        co_await engine::core::EndOfFrame{};
        // The rate uses the target, not the distance: from 20 to 60 over 1.2 seconds it is 50 a
        // second, so the count takes about 0.8 seconds.
        currentNum += static_cast<float>(targetNum) / duration * engine::core::Time::deltaTime();
        if (text) text->SetText("X" + std::to_string(static_cast<int>(std::floor(currentNum))));
    }
    // The count can end before the pulses do, leaving icon and text enlarged, so the pulses are
    // killed and short tweens bring the scale back to 1.
    iconPulse.Kill();
    textPulse.Kill();
    if (trTarget) TransformTweens::ScaleTo(*trTarget, {1, 1, 1}, 0.1f);
    if (text) {
        TransformTweens::ScaleTo(text->transform(), {1, 1, 1}, 0.1f);
        // The last frame can overshoot, so the exact target is written. This is also the only
        // write when the source is not below the target.
        text->SetText("X" + std::to_string(targetNum));
    }
}

// The rate here divides the distance, so any rise takes the whole duration: 0.4 to 0.5 over 1
// second is 0.1 a second. With equal ends no frame is waited, and the final fill, text and shake
// come at once.
engine::core::Routine SuccessWindow::AddProgress(Ref<engine::ugui::Image> image, float start, float ended,
                                                 float duration, Ref<engine::ugui::Text> text, std::string content,
                                                 Ref<engine::core::Transform> trBox) {
    if (image) image->SetFillAmount(start);
    float current = start;
    while (current < ended) {
        co_await engine::core::EndOfFrame{};
        current += (ended - start) / duration * engine::core::Time::deltaTime();
        if (image) image->SetFillAmount(std::min(current, ended));
    }
    if (image) image->SetFillAmount(ended);
    if (text) text->SetText(content);
    if (trBox) TransformTweens::ShakePosition(*trBox, 0.2f, 1, 10, 90, false, true);
}
