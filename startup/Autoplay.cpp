/*
 * Plays a given number of levels without a player, as a small state machine that Frame advances.
 * Each call first checks for failed loading and for a phase that has lasted too long, then acts if
 * the game has reached the state the current phase waits for. Enter changes the phase and restarts
 * its timer. Stop records a reason, after which Frame does nothing more. The helpers above the
 * class read the game's state from its procedures and windows and hold none themselves.
 */
#include "startup/Autoplay.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "app/GameEntry.h"
#include "app/MainScreen.h"
#include "app/ProcedureGame.h"
#include "app/ProcedureLoading.h"
#include "app/ProcedureMain.h"
#include "app/SceneChangeScreen.h"
#include "app/UIFrameWork/UIManager.h"
#include "app/UIManager.h"
#include "data/PlayerRecords.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/framework/ProcedureComponent.h"
#include "engine/ugui/Button.h"
#include "play/GameWindow.h"

namespace startup {

namespace {

constexpr const char* WonWindow = "SuccessWindow";
constexpr std::string_view LostWindows[] = {"FailedWindow", "TimeOutWindow", "LostStrengthWindow"};

// Gives null when another procedure is running as well as when there is none, so callers also use
// it to ask whether the game is in procedure T.
template <class T>
T* Current() {
    engine::framework::ProcedureComponent* procedures = GameEntry::Procedure();
    return procedures != nullptr ? dynamic_cast<T*>(procedures->CurrentProcedure()) : nullptr;
}

bool OverlayShowing() {
    GameMain::UIManager* manager = GameEntry::UIManager();
    return manager != nullptr && manager->GetShowingUI(SceneChangeScreen::ClassName) != nullptr;
}

// Non-null only when the home procedure is current and not switching, the scene change overlay is
// gone and the main screen is showing. Both the start and the end of the road wait on this, so a
// main screen glimpsed during a transition doesn't count.
MainScreen* SettledMain() {
    const ProcedureMain* home = Current<ProcedureMain>();
    GameMain::UIManager* manager = GameEntry::UIManager();
    if (home == nullptr || home->Switching() || manager == nullptr || OverlayShowing()) return nullptr;
    return dynamic_cast<MainScreen*>(manager->GetShowingUI(MainScreen::ClassName));
}

UIFrameWork::UIManager* PlayWindows() {
    return engine::core::GameObject::FindObjectOfType<UIFrameWork::UIManager>();
}

// A window that the manager knows but that isn't in the Show state gives null, the same as an
// unknown one.
UIFrameWork::UIBaseWindow* ShownWindow(std::string_view name) {
    UIFrameWork::UIManager* windows = PlayWindows();
    UIFrameWork::UIBaseWindow* window = windows != nullptr ? windows->GetWindow(name) : nullptr;
    return window != nullptr && window->DisplayState() == UIFrameWork::DisplayState::Show ? window : nullptr;
}

// The first of the named buttons under the window that a player could press.
engine::ugui::Button* ActiveButton(const UIFrameWork::UIBaseWindow& window,
                                   std::initializer_list<std::string_view> names) {
    // The order of names outranks the order in the hierarchy: with btnHomes_0 and btnHomes_1 both
    // active, btnHomes_0 is returned even if it comes later among the children.
    for (std::string_view name : names)
        for (engine::ugui::Button* button : window.gameObject().GetComponentsInChildren<engine::ugui::Button>())
            if (button->gameObject().name() == name && button->gameObject().activeInHierarchy()) return button;
    return nullptr;
}


}  // namespace

Autoplay::Autoplay(int levelCount) : levels(levelCount) {}

// phaseStart is 0 until the first Enter, so the loading wait is measured from the zero of the
// unscaled clock.
double Autoplay::Waited() const { return engine::core::Time::unscaledTimeAsDouble() - phaseStart; }

void Autoplay::Enter(Phase next) {
    phase = next;
    phaseStart = engine::core::Time::unscaledTimeAsDouble();
}

// The phase stays as it was, so Done() remains false after a stop. The reason is logged before it
// is moved from.
void Autoplay::Stop(std::string reason) {
    engine::core::Log::Error("autoplay: " + reason);
    stopped = std::move(reason);
}

void Autoplay::Frame() {
    if (stopped || phase == Phase::Done) return;
    if (const auto* loading = Current<ProcedureLoading>(); loading != nullptr && loading->LoadingFailed()) {
        Stop("loading failed");
        return;
    }
    if (Waited() > StepLimitSeconds) {
        // Indexed by the phase's numeric value, so the texts must follow the order of the enum.
        // Done has no entry because Frame returns before this point in that phase.
        static constexpr const char* steps[] = {"loading", "the main screen", "the play window", "the level's end",
                                                "the way home"};
        Stop(std::string("no progress for ") + std::to_string(static_cast<int>(StepLimitSeconds)) +
             " s waiting for " + steps[static_cast<int>(phase)]);
        return;
    }
    switch (phase) {
        case Phase::Loading:
            // A count of 0 or less ends the road here, without a level being started.
            if (SettledMain() != nullptr) Enter(levels > 0 ? Phase::Home : Phase::Done);
            break;
        case Phase::Home:
            if (MainScreen* main = SettledMain()) {
                main->OnLevelBnt();
                Enter(Phase::ToPlay);
            }
            break;
        case Phase::ToPlay: {
            auto* window = dynamic_cast<GameWindow*>(ShownWindow(GameWindow::Name));
            // After a win the old won window may still be up for some frames, and passing then
            // would hit the wrong moment. The settle time counts from entering this phase, so a
            // window that takes longer than a second to appear is passed on the first frame that
            // meets the other conditions.
            if (Current<ProcedureGame>() == nullptr || OverlayShowing() || ShownWindow(WonWindow) != nullptr ||
                window == nullptr || Waited() < SettleSeconds)
                break;
            // Read before the pass is triggered; it serves the messages logged later for this
            // level.
            level = PlayerRecords::CurrentLevel();
            window->OnClickPassLevel();
            lastPass = engine::core::Time::unscaledTimeAsDouble();
            Enter(Phase::Passing);
            break;
        }
        case Phase::Passing: {
            for (std::string_view lost : LostWindows)
                if (ShownWindow(lost) != nullptr) {
                    Stop("level " + std::to_string(level) + " was lost (" + std::string(lost) + ")");
                    return;
                }
            if (UIFrameWork::UIBaseWindow* wonWindow = ShownWindow(WonWindow)) {
                ++won;
                engine::core::Log::Info("autoplay: level " + std::to_string(level) + " won");
                // won already includes this level: with levels = 3, the first two wins press next
                // and the third presses home.
                const bool last = won >= levels;
                engine::ugui::Button* button = last ? ActiveButton(*wonWindow, {"btnHomes_0", "btnHomes_1"})
                                                    : ActiveButton(*wonWindow, {"btnNexts_0"});
                if (button == nullptr) {
                    Stop(std::string("the won window shows no ") + (last ? "home" : "next") + " button");
                    return;
                }
                // Invokes the click event directly, without going through pointer input.
                button->onClick().Invoke();
                Enter(last ? Phase::ToHome : Phase::ToPlay);
                break;
            }
            // A stage that ended without the win: the next stage is up, pass it too.
            auto* window = dynamic_cast<GameWindow*>(ShownWindow(GameWindow::Name));
            // Repeating the pass doesn't call Enter, so the phase timer keeps running. A level
            // with several stages is passed again about every 10 seconds, and the whole level, not
            // each stage, must end within the 60 second limit.
            if (window != nullptr && engine::core::Time::unscaledTimeAsDouble() - lastPass >= StageSeconds) {
                window->OnClickPassLevel();
                lastPass = engine::core::Time::unscaledTimeAsDouble();
            }
            break;
        }
        case Phase::ToHome:
            if (SettledMain() != nullptr) Enter(Phase::Done);
            break;
        case Phase::Done:
            break;
    }
}

}  // namespace startup
