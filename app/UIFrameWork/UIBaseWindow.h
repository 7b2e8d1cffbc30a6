#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/OptimizedBehaviour.h"
#include "app/UIFrameWork/RotateConfig.h"
#include "app/UIFrameWork/UIIBaseWindow.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/NamedRegistry.h"
#include "engine/core/Routine.h"

namespace UIFrameWork {

// The base of every window of the play scene. A window says through its overridable properties which
// layer it lives on, what its opening does to the other windows, which backdrop it wants and how
// repeated shows count; the window manager registers it under its class name and drives it through
// UIIBaseWindow.
//
// Show, hide, freeze and unfreeze each set an animator trigger ("show" or the caller's, "hide" or the
// caller's, "freeze", "unfreeze") and complete once the state the trigger entered has played its
// length, on the animator's clock (the manager gives window animators unscaled time). A window whose
// object has no active animator with that trigger completes within the call. Every transition first
// stops the window's routines, so a pending completion never lands after a newer transition.
//
// A derived window that overrides one Hide overload brings the other back with `using UIBaseWindow::Hide;`.
class UIBaseWindow : public OptimizedBehaviour, public UIIBaseWindow {
public:
    ~UIBaseWindow() override;

    // The object's name, which registration sets to the class name.
    std::string WindowName() const final;
    UIFrameWork::WindowType WindowType() const override { return UIFrameWork::WindowType::Normal; }
    UIFrameWork::DisplayType DisplayType() const override { return UIFrameWork::DisplayType::Cover; }
    UIFrameWork::LucencyType LucencyType() const override { return UIFrameWork::LucencyType::Impenetrable; }
    UIFrameWork::DisplayState DisplayState() const override { return displayState; }
    void SetDisplayState(UIFrameWork::DisplayState value) override { displayState = value; }
    bool CanBackHide() const override { return true; }
    bool EnableShowTouchMask() const override { return false; }
    UIFrameWork::ExistType ExistType() const override { return UIFrameWork::ExistType::Single; }
    int ExistCount() const final { return existCount; }
    void SetExistCount(int value) final { existCount = value; }

    // The class name without its namespace: the registration key.
    std::string ClassName() const;

    // Run once at registration: the animator takes the update mode, the object the class name, and
    // the object is deactivated.
    virtual void Init(engine::anim::AnimatorUpdateMode animatorUpdate);

    void Show(std::optional<WindowParameter> windowShowParameter, WindowHideAction hideAction,
              std::string showTrigger) override;
    void ShowComplete() override;
    // Hides with "hide" and without the hide action.
    void Back() override;
    void Hide() override;
    void Hide(std::string hideTrigger, bool invokeHideAction) override;
    void HideWithAction() { Hide("hide", true); }
    void HideWithAction(std::string hideTrigger) { Hide(std::move(hideTrigger), true); }
    void HideComplete() override;
    void Freeze() final;
    void UnFreeze() final;
    void OnWindowShow(UIIBaseWindow& basewindow) override;
    void OnWindowHide(UIIBaseWindow& basewindow) override;
    void ReceiveOtherWindowHide(const std::optional<WindowParameter>& windowParameter) override;

    bool IsShow() const;
    UIFrameWork::RotateConfig& RotateConfig() { return rotateConfig; }
    // Tilts the window by the accelerometer; nothing calls it for the window.
    void UpdateRoate();

    const std::optional<WindowParameter>& WindowShowParameter() const { return windowShowParameter; }
    bool HasHideAction() const { return static_cast<bool>(windowHideAction); }

protected:
    UIBaseWindow();

    // Runs each time the window is activated for a show or an unfreeze, before its animation.
    virtual void RefreshDisplay();

    // Waits for the end of the frame, then the length of the animator's current state, then completes.
    engine::core::Routine DelayAnimation(std::function<void()> completion);

    std::optional<WindowParameter> windowShowParameter;
    WindowHideAction windowHideAction;
    // Given to the hide action; the base never sets it.
    std::optional<WindowParameter> windowHideParameter;

private:
    // Sets the trigger and starts the completion wait when the active animator has that trigger;
    // otherwise completes at once.
    void Animate(const std::string& trigger, void (UIBaseWindow::*completion)());

    UIFrameWork::DisplayState displayState = UIFrameWork::DisplayState::Null;
    int existCount = 0;
    UIFrameWork::RotateConfig rotateConfig;
};

// Window classes by class name, for the scene-building operations of the window manager: each adds
// its window component to the object it is given.
using WindowClasses =
    engine::core::NamedRegistry<std::function<UIBaseWindow&(engine::core::GameObject&)>, struct WindowClassesTag>;

}  // namespace UIFrameWork
