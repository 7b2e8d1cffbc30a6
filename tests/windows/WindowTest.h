#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIFrameWork/PlayCanvasRig.h"
#include "app/UIFrameWork/UIBaseWindow.h"
#include "app/UIFrameWork/UIManager.h"
#include "app/UIFrameWork/UIMaskManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ugui/BuiltInUi.h"
#include "engine/ugui/Screen.h"
#include "tests/support/HeadlessApp.h"

namespace windows_test {

using Journal = std::vector<std::string>;

// How a test window presents itself to the manager.
struct Traits {
    // The defaults describe an ordinary popup, so a test names just the traits it is about.
    UIFrameWork::WindowType windowType = UIFrameWork::WindowType::Popup;
    UIFrameWork::DisplayType displayType = UIFrameWork::DisplayType::Cover;
    UIFrameWork::LucencyType lucencyType = UIFrameWork::LucencyType::Impenetrable;
    UIFrameWork::ExistType existType = UIFrameWork::ExistType::Single;
    bool canBackHide = true;
    bool enableShowTouchMask = false;
};

// A window that writes its completions and what the manager tells it into the journal.
class TestWindow : public UIFrameWork::UIBaseWindow {
public:
    // The journal is kept by reference: windows of one fixture write to the same list, which must
    // outlive their calls.
    TestWindow(Traits traits, Journal& journal) : traits(traits), journal(journal) {}

    // These methods have the same names as the enumerations they return, so within the class the
    // types have to be written with their namespace.
    UIFrameWork::WindowType WindowType() const override { return traits.windowType; }
    UIFrameWork::DisplayType DisplayType() const override { return traits.displayType; }
    UIFrameWork::LucencyType LucencyType() const override { return traits.lucencyType; }
    bool CanBackHide() const override { return traits.canBackHide; }
    bool EnableShowTouchMask() const override { return traits.enableShowTouchMask; }
    UIFrameWork::ExistType ExistType() const override { return traits.existType; }

    void ShowComplete() override {
        // Written before the base call, so whatever the completion sets off, such as the showing
        // of another window, appears after it in the journal.
        journal.push_back(WindowName() + ":ShowComplete");
        UIBaseWindow::ShowComplete();
    }
    void HideComplete() override {
        journal.push_back(WindowName() + ":HideComplete");
        UIBaseWindow::HideComplete();
    }
    // Every window told of a show records it, so an entry reads as listener first and shown window
    // in brackets; a window may hear of itself.
    void OnWindowShow(UIFrameWork::UIIBaseWindow& basewindow) override {
        journal.push_back(WindowName() + ":OnWindowShow(" + basewindow.WindowName() + ")");
    }
    void OnWindowHide(UIFrameWork::UIIBaseWindow& basewindow) override {
        journal.push_back(WindowName() + ":OnWindowHide(" + basewindow.WindowName() + ")");
    }

private:
    Traits traits;
    Journal& journal;
};

// Window classes of their own, so each registers under its own class name.
class PlayWindow final : public TestWindow {
public:
    using TestWindow::TestWindow;
};
class PopupA final : public TestWindow {
public:
    using TestWindow::TestWindow;
};
class PopupB final : public TestWindow {
public:
    using TestWindow::TestWindow;
};
class PopupC final : public TestWindow {
public:
    using TestWindow::TestWindow;
};
class TopWindow final : public TestWindow {
public:
    using TestWindow::TestWindow;
};

// The clip lengths of a window's animator, by trigger; a trigger left out is not a parameter.
using Lengths = std::map<std::string, float>;

// Gives each trigger its own parameter, clip and state, all of the same name. Lengths {{"show",
// 0.5}} yields a state "show" that plays a clip of 0.5 s and is entered when the trigger "show" is
// set.
inline std::shared_ptr<const engine::anim::AnimatorController> MakeController(const Lengths& lengths) {
    auto controller = std::make_shared<engine::anim::AnimatorController>("TestWindow");
    controller->AddState("Idle");
    for (const auto& [trigger, length] : lengths) {
        controller->AddParameter({trigger, engine::anim::AnimatorParameterType::Trigger});
        controller->AddClip(engine::anim::AnimationClip(trigger, length));
        controller->AddState(trigger, trigger);
        const std::string anyState(engine::anim::AnimatorController::AnyState);
        // Starting from any state lets a hide interrupt a show that is still playing, and the
        // reverse.
        controller->AddTransition({anyState, trigger, {{trigger}}, {}, true});
    }
    return controller;
}

// The harness with the built-in UI and the play canvas rig; windows are added before Wake.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() : ui(app.App(), app.Input(), app.Layers()), rig(UIFrameWork::PlayCanvasRig::Build()) {}
    // Time scale and screen size are static and outlive the fixture; left changed, they would
    // alter the tests that follow.
    ~WindowTest() override {
        engine::core::Time::SetTimeScale(1);
        engine::ugui::Screen::ResetSize();
    }

    // Without an animator, a show or hide completes within the call. The object's name is a
    // placeholder that registration replaces with the class name.
    template <class T>
    T& AddWindow(Traits traits) {
        auto& object = engine::core::GameObject::CreateWithRectTransform("Unnamed", rig.windows.Get());
        return object.AddComponent<T>(traits, journal);
    }
    template <class T>
    T& AddWindow(Traits traits, const Lengths& lengths) {
        auto& object = engine::core::GameObject::CreateWithRectTransform("Unnamed", rig.windows.Get());
        // Put on the object before the window, so the window finds its animator from the start.
        object.AddComponent<engine::anim::Animator>().SetController(MakeController(lengths));
        return object.AddComponent<T>(traits, journal);
    }

    // Wakes the managers and runs the first frame (the manager's start).
    void Wake() {
        rig.Wake();
        app.StepFrames(1);
        // Drops what starting up may have written, so a journal begins with the test's own calls.
        journal.clear();
    }

    UIFrameWork::UIManager& Manager() { return *rig.manager; }
    UIFrameWork::UIMaskManager& Masks() { return *rig.masks; }
    bool TouchMaskUp() const { return rig.touchMask->activeSelf(); }
    bool BackdropUp() const { return rig.popupMask->gameObject().activeSelf(); }
    // The fade runs on the group's alpha, from 0 to 1, apart from the alpha in the mask's colour,
    // which sets how dark the full backdrop is.
    float BackdropAlpha() const { return rig.popupGroup->alpha(); }
    int BackdropIndex() const { return rig.popupMask->transform().GetSiblingIndex(); }

    // Declaration order matters: ui is constructed from parts of app, and the rig is built after
    // both. Destruction runs the other way.
    support::HeadlessApp app;
    engine::ugui::BuiltInUi ui;
    UIFrameWork::PlayCanvasRig rig;
    Journal journal;
};

// One step of the app in seconds.
inline constexpr float Frame = 1.0f / 30.0f;

}  // namespace windows_test
