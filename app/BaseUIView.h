#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/toolkit/BlurFilter.h"
#include "engine/toolkit/Component.h"

namespace engine::toolkit {
class Transition;
}

namespace GameMain {

class UIManager;

// The base of every home screen (X_UIView). The manager makes one view per screen class for the run;
// the view holds at most one root component at a time and is showing, hidden (component kept,
// invisible) or closed (no component). Virtual calls come in a fixed order: Awake(pramData) at every
// open, then OnEnable and OnLanguage only when the screen was not showing; OnDisable once when a showing
// screen is hidden or closed.
class BaseUIView : public engine::core::Object {
public:
    BaseUIView();
    ~BaseUIView() override;

    // The class name the screen is registered under ("MainUI_UIView"); set by the manager.
    const std::string& ClassName() const { return className; }

    // Slots, in the order screens override them.
    virtual void OnLanguage() {}
    virtual void Awake(const std::any& pramData) = 0;
    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
    virtual void Update() {}
    virtual void UpdateBySecond() {}
    virtual void OnBlur(bool) {}

    // The root component; a screen takes its typed root from it in Awake (null while closed).
    engine::core::Ref<engine::toolkit::Component> mainCom;
    bool IsShowing = false;
    // Kept through the manager's ClearAll (the toast sets it in its Awake).
    bool CacheUI = false;
    bool BlurOther = false;
    // The first display plays sound 3.
    bool PlaySound = false;
    // Made by the first BlurUI.
    std::shared_ptr<engine::toolkit::BlurFilter> blurFilter;

    // The root's sorting order; 0 without a root.
    int SortingOrder() const;
    // No root, or the root was disposed.
    bool Disposed() const { return mainCom.Get() == nullptr; }
    engine::toolkit::Component* GetRootGcom() const { return mainCom.Get(); }

    // Called by the manager.
    void OnStage(engine::toolkit::Component& component);
    // Visible; when it was not showing: showing, sound 3 (PlaySound), OnEnable, OnLanguage and the
    // "CloseMask" child's click set to Close. What those throw is logged and thrown on; the screen then
    // still counts as showing.
    void OnDisplay();
    // Invisible; a showing screen stops showing and runs OnDisable (what it throws is logged only).
    void OnHide();
    // OnHide, then the root is disposed and forgotten.
    void OnExitStage();
    // A close animation still running is stopped without its completion and its items are set back
    // to where it began, so a screen opened again is not closed by its earlier close.
    void StopClosing();

    // Plays "CloseTr", or "Open" backwards, and closes at its end; closes at once without either.
    // Ignored while "Open" or "CloseTr" plays, and on a screen without a root.
    void Close();
    // The manager's CloseUI for this screen, at once.
    void CloseNoAni();
    // The manager's HideUI for this screen.
    void Hiding();

    // The key's text in the current language; the key itself (logged) without the language service.
    std::string GetLang(std::string_view key) const;
    // The item address of the GamePackage item named assetName; "" when there is none.
    std::string GetItemUrl(std::string_view assetName) const;

    // On the manager's object, so the routine outlives the root and the close; a screen that must end
    // it stops it itself.
    engine::core::RoutineHandle StartCoroutine(engine::core::Routine routine);
    void StopCoroutine(const engine::core::RoutineHandle& routine);

    // Sets or clears a blur filter (the manager's blurScale) on the root, then OnBlur.
    void BlurUI(bool blurred);
    void SetNativeInfo() {}

protected:
    UIManager* Manager() const;

private:
    friend class UIManager;

    // The manager's close of this screen, as the end of a close animation.
    void CloseNow();

    std::string className;
    engine::core::Ref<UIManager> manager;
    // The close animation started last and whether it runs backwards ("Open").
    engine::core::Ref<engine::toolkit::Transition> closing;
    bool closingReversed = false;
};

}  // namespace GameMain
