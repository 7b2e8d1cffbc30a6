/*
 * Abstract contract that lets UIManager handle a window without its concrete class. The properties
 * tell the manager how to layer, mask, freeze or hide around the window, while the remaining calls
 * start transitions, finish them or pass on news of other windows.
 */
#pragma once

#include <optional>
#include <string>

#include "app/UIFrameWork/DisplayState.h"
#include "app/UIFrameWork/DisplayType.h"
#include "app/UIFrameWork/ExistType.h"
#include "app/UIFrameWork/LucencyType.h"
#include "app/UIFrameWork/WindowHideAction.h"
#include "app/UIFrameWork/WindowParameter.h"
#include "app/UIFrameWork/WindowType.h"

namespace UIFrameWork {

// What the window manager drives a window through.
class UIIBaseWindow {
public:
    virtual std::string WindowName() const = 0;
    virtual UIFrameWork::WindowType WindowType() const = 0;
    virtual UIFrameWork::DisplayType DisplayType() const = 0;
    virtual UIFrameWork::LucencyType LucencyType() const = 0;
    virtual UIFrameWork::DisplayState DisplayState() const = 0;
    virtual void SetDisplayState(UIFrameWork::DisplayState value) = 0;
    virtual bool CanBackHide() const = 0;
    virtual bool EnableShowTouchMask() const = 0;
    virtual UIFrameWork::ExistType ExistType() const = 0;
    virtual int ExistCount() const = 0;
    virtual void SetExistCount(int value) = 0;
    virtual void Show(std::optional<WindowParameter> windowParameter, WindowHideAction hideAction,
                      std::string showTrigger) = 0;
    virtual void ShowComplete() = 0;
    virtual void Back() = 0;
    virtual void Hide() = 0;
    // The trigger names the hide animation; the flag says whether the action handed to Show is to
    // run.
    virtual void Hide(std::string hideTrigger, bool invokeHideAction) = 0;
    virtual void HideComplete() = 0;
    virtual void Freeze() = 0;
    virtual void UnFreeze() = 0;
    virtual void OnWindowShow(UIIBaseWindow& basewindow) = 0;
    virtual void OnWindowHide(UIIBaseWindow& basewindow) = 0;
    virtual void ReceiveOtherWindowHide(const std::optional<WindowParameter>& windowParameter) = 0;

protected:
    // Protected and non-virtual: a window cannot be deleted through this interface, so holding a
    // UIIBaseWindow reference never implies ownership.
    ~UIIBaseWindow() = default;
};

}  // namespace UIFrameWork
