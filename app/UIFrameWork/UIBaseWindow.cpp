/*
 * Moves a window between its display states. Show and UnFreeze lead to ShowComplete, Hide and
 * Freeze to HideComplete, and Animate decides whether that completion runs at once or after the
 * animation. UIManager is told when a window opens, closes or unfreezes and again when it has
 * settled. A pending completion is a routine on this component, so stopping the routines cancels
 * it. Multi windows share existCount across all four operations.
 */
#include "app/UIFrameWork/UIBaseWindow.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "app/Dbg.h"
#include "app/SingletonBehaviour.h"
#include "app/UIFrameWork/UIManager.h"
#include "app/UIFrameWork/UIMaskManager.h"
#include "engine/core/Log.h"
#include "engine/core/Waits.h"
#include "engine/input/Input.h"

namespace UIFrameWork {

UIBaseWindow::UIBaseWindow() = default;
UIBaseWindow::~UIBaseWindow() = default;

std::string UIBaseWindow::WindowName() const { return gameObject().name(); }

// typeid on the object gives its most derived type, so each window class gets its own name without
// overriding this.
std::string UIBaseWindow::ClassName() const { return SingletonObjectName(typeid(*this)); }

void UIBaseWindow::Init(engine::anim::AnimatorUpdateMode animatorUpdate) {
    if (engine::anim::Animator* animator = Animator()) animator->SetUpdateMode(animatorUpdate);
    // From here on WindowName and ClassName agree, whatever the object was called before.
    gameObject().SetName(ClassName());
    gameObject().SetActive(false);
}

void UIBaseWindow::Show(std::optional<WindowParameter> showParameter, WindowHideAction hideAction,
                        std::string showTrigger) {
    StopAllRoutines();
    windowShowParameter = std::move(showParameter);
    windowHideAction = std::move(hideAction);
    // The parameter and action are already replaced at this point, so a counted repeat show still
    // changes what the later hide uses.
    if (ExistType() == UIFrameWork::ExistType::Multi && ++existCount > 1) return;
    // The hide this show cancels will not complete and release its hold on the touch mask.
    if (DisplayState() == UIFrameWork::DisplayState::Hiding) UIMaskManager::Instance().SubTouchCount();
    SetDisplayState(UIFrameWork::DisplayState::Showing);
    UIManager::Instance().OnOpenWindow(*this);
    Transform().SetAsLastSibling();
    // Must come before Animate, since an inactive object plays nothing; the content is refreshed
    // in between so the animation starts with it.
    gameObject().SetActive(true);
    RefreshDisplay();
    Animate(showTrigger, &UIBaseWindow::ShowComplete);
}

void UIBaseWindow::ShowComplete() {
    SetDisplayState(UIFrameWork::DisplayState::Show);
    UIManager::Instance().OnWindowShowed(*this);
}

void UIBaseWindow::Back() { Hide(); }

// The stored hide action is discarded without running, because the full overload takes it out
// before looking at the flag.
void UIBaseWindow::Hide() { Hide("hide", false); }

void UIBaseWindow::Hide(std::string hideTrigger, bool invokeHideAction) {
    StopAllRoutines();
    // Taken out before it runs: an action that shows this window again keeps the new show's action,
    // and one that hides this window again finds none.
    WindowHideAction action = std::exchange(windowHideAction, nullptr);
    if (invokeHideAction && action) action(windowHideParameter);
    // After two shows the count is 2: the first hide lowers it to 1 and stops here, the second
    // reaches 0 and goes on.
    if (ExistType() == UIFrameWork::ExistType::Multi && --existCount > 0) return;
    // The show this hide cancels will not complete and release its hold on the touch mask.
    if (DisplayState() == UIFrameWork::DisplayState::Showing) UIMaskManager::Instance().SubTouchCount();
    SetDisplayState(UIFrameWork::DisplayState::Hiding);
    UIManager::Instance().OnCloseWindow(*this);
    Animate(hideTrigger, &UIBaseWindow::HideComplete);
}

void UIBaseWindow::HideComplete() {
    SetDisplayState(UIFrameWork::DisplayState::Hide);
    Transform().SetAsFirstSibling();
    gameObject().SetActive(false);
    UIManager::Instance().OnWindowHid(*this);
}

void UIBaseWindow::Freeze() {
    const UIFrameWork::DisplayState state = DisplayState();
    // A hidden, hiding or frozen window is left alone, and its count is not lowered.
    if (state != UIFrameWork::DisplayState::Show && state != UIFrameWork::DisplayState::Showing) return;
    if (ExistType() == UIFrameWork::ExistType::Multi && --existCount > 0) return;
    // A show still playing does not complete over the freeze.
    StopAllRoutines();
    SetDisplayState(UIFrameWork::DisplayState::Freeze);
    // A freeze ends like a hide: the window becomes inactive, its state becomes Hide and UIManager
    // hears that it has hidden.
    Animate("freeze", &UIBaseWindow::HideComplete);
}

void UIBaseWindow::UnFreeze() {
    // Reverses the count taken by Freeze: from 0 it reaches 1 and the window returns.
    if (ExistType() == UIFrameWork::ExistType::Multi && ++existCount > 1) return;
    // A freeze still playing does not complete over the unfreeze.
    StopAllRoutines();
    UIManager::Instance().OnUnFreezeWindow(*this);
    SetDisplayState(UIFrameWork::DisplayState::Show);
    Transform().SetAsLastSibling();
    gameObject().SetActive(true);
    RefreshDisplay();
    Animate("unfreeze", &UIBaseWindow::ShowComplete);
}

void UIBaseWindow::OnWindowShow(UIIBaseWindow&) {}

void UIBaseWindow::OnWindowHide(UIIBaseWindow&) {}

void UIBaseWindow::ReceiveOtherWindowHide(const std::optional<WindowParameter>&) {}

void UIBaseWindow::RefreshDisplay() {}

bool UIBaseWindow::IsShow() const {
    return DisplayState() == UIFrameWork::DisplayState::Show || DisplayState() == UIFrameWork::DisplayState::Showing;
}

void UIBaseWindow::UpdateRoate() {
    const engine::input::Input* input = engine::input::Input::Current();
    if (!rotateConfig.allowRotate || !input) return;
    const engine::core::Vector3 acceleration = input->Acceleration();
    const float x = std::min(acceleration.x * rotateConfig.rotateXSpeed, rotateConfig.maxRotationX);
    const float y = std::min(acceleration.y * rotateConfig.rotateYSpeed, rotateConfig.maxRotationY);
    // An acceleration of 0.5 at speed 1 gives an angle of 5 degrees.
    Transform().SetLocalEulerAngles({10 * x, 10 * y, 0});
}

// The completion may run before this returns, so callers finish their own work first and call this
// last.
void UIBaseWindow::Animate(const std::string& trigger, void (UIBaseWindow::*completion)()) {
    engine::anim::Animator* animator = Animator();
    // An animator on an inactive object plays nothing, so the transition completes at once there too.
    if (animator && animator->isActiveAndEnabled() &&
        animator->HasParameter(trigger, engine::anim::AnimatorParameterType::Trigger)) {
        animator->SetTrigger(trigger);
        // Held as a routine so that a later Show, Hide, Freeze or UnFreeze can stop it before it
        // completes.
        StartRoutine(DelayAnimation([this, completion] { (this->*completion)(); }));
        return;
    }
    (this->*completion)();
}

// Takes the function by value, because the coroutine outlives the temporary passed by Animate; a
// reference would dangle after the first wait.
engine::core::Routine UIBaseWindow::DelayAnimation(std::function<void()> completion) {
    // The trigger takes effect when the animator next updates; read at once, the length would be
    // that of the state being left.
    co_await engine::core::EndOfFrame{};
    float length = 0;
    bool unscaled = false;
    if (engine::anim::Animator* animator = Animator()) {
        length = animator->CurrentState().length;
        unscaled = animator->updateMode() == engine::anim::AnimatorUpdateMode::UnscaledTime;
    }
    // A zero length is logged but does not stop the transition: the wait is then zero and the
    // completion still runs.
    if (length <= 0) Dbg::LogError(WindowName() + "animationTime Error");
    // Waits on the animator's own clock. With scaled time stopped, an unscaled animation would
    // play to its end while a scaled wait never finished.
    if (unscaled)
        co_await engine::core::WaitRealSeconds(length);
    else
        co_await engine::core::WaitSeconds(length);
    if (completion) completion();
}

}  // namespace UIFrameWork
