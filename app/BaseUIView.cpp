/*
 * Takes a home screen through its life: given a root, displayed, hidden and closed. OnStage has to
 * come before OnDisplay, because the other methods work through mainCom, and IsShowing keeps
 * OnEnable and OnDisable paired. Close plays an animation whose completion asks the manager to
 * close the screen by its class name, while closing and closingReversed remember that animation so
 * that StopClosing can undo it. Click handlers and completions hold a Ref to the view and test it,
 * since they may fire after the view is gone.
 */
#include "app/BaseUIView.h"

#include <exception>
#include <utility>

#include "app/SoundComponent.h"
#include "app/UIManager.h"
#include "data/LanguageDataComponent.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/toolkit/EventListener.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/Transition.h"

namespace GameMain {

using engine::core::Log;
using engine::framework::ComponentRegistry;
using engine::toolkit::Component;
using engine::toolkit::Transition;

namespace {

constexpr int DisplaySound = 3;

}  // namespace

BaseUIView::BaseUIView() = default;

// A view lives as long as its manager; its root must not outlast it, since the root's handlers
// call back into the view.
BaseUIView::~BaseUIView() {
    if (Component* com = mainCom.Get()) com->Dispose();
}

int BaseUIView::SortingOrder() const {
    const Component* com = mainCom.Get();
    return com != nullptr ? com->sortingOrder() : 0;
}

void BaseUIView::OnStage(Component& component) {
    mainCom = &component;
    // The remembered transition belongs to the earlier root, so it is dropped with it.
    closing.Reset();
}

void BaseUIView::OnDisplay() {
    if (Component* com = mainCom.Get()) com->SetVisible(true);
    if (IsShowing) return;
    // Set before the calls below, so a nested OnDisplay returns early and a later OnHide still
    // runs OnDisable if one of them throws.
    IsShowing = true;
    try {
        if (PlaySound)
            if (auto* sound = ComponentRegistry::GetComponent<SoundComponent>()) sound->PlaySound(DisplaySound);
        OnEnable();
        OnLanguage();
        if (Component* com = mainCom.Get())
            if (engine::toolkit::Element* mask = com->GetChild("CloseMask")) {
                const engine::core::Ref<BaseUIView> self(this);
                mask->onClick.Set(engine::toolkit::EventListener::PlainHandler([self] {
                    if (BaseUIView* view = self.Get()) view->Close();
                }));
            }
    } catch (const std::exception& error) {
        Log::Error(className + ": " + error.what());
        throw;
    }
}

void BaseUIView::OnHide() {
    if (Component* com = mainCom.Get()) com->SetVisible(false);
    if (!IsShowing) return;
    // Cleared before OnDisable, so an OnHide called from inside it returns early and OnDisable
    // does not run twice.
    IsShowing = false;
    try {
        OnDisable();
    } catch (const std::exception& error) {
        Log::Error(className + ": " + error.what());
    }
}

void BaseUIView::OnExitStage() {
    // Hiding comes first so that OnDisable can still reach the root and its children; only then is
    // the root disposed and forgotten.
    OnHide();
    if (Component* com = mainCom.Get()) com->Dispose();
    IsShowing = false;
    mainCom.Reset();
    closing.Reset();
}

void BaseUIView::StopClosing() {
    Transition* transition = closing.Get();
    closing.Reset();
    // There is nothing to undo when no close was started, when it has already ended, or when the
    // root is gone.
    if (transition == nullptr || !transition->playing() || Disposed()) return;
    // Starting the opposite pass shows the far end of the timeline at once; stopping it at its own end
    // then walks every item back to where the close began, without either completion.
    if (closingReversed)
        transition->Play();
    else
        transition->PlayReverse();
    // For example, a CloseTr that moves an item from 0 to 300 is stopped at 120: PlayReverse runs
    // from 300 to 0, and stopping it at its end leaves the item at 0.
    transition->Stop(true, false);
}

void BaseUIView::Close() {
    Component* com = mainCom.Get();
    if (com == nullptr) return;
    Transition* open = com->GetTransition("Open");
    // This also drops a second Close while "Open" is running backwards as the close animation.
    if (open != nullptr && open->playing()) return;
    const engine::core::Ref<BaseUIView> self(this);
    auto closeAtEnd = [self] {
        if (BaseUIView* view = self.Get()) view->CloseNow();
    };
    if (Transition* closeTr = com->GetTransition("CloseTr")) {
        if (closeTr->playing()) return;
        // Recorded before Play, so a completion that ran at once would find the state set and
        // CloseNow would clear it.
        closing = closeTr;
        closingReversed = false;
        closeTr->Play(std::move(closeAtEnd));
        return;
    }
    if (open != nullptr) {
        closing = open;
        closingReversed = true;
        open->PlayReverse(std::move(closeAtEnd));
        return;
    }
    CloseNow();
}

void BaseUIView::CloseNow() {
    // Forgotten before the manager is called, so a StopClosing during CloseUI finds nothing to
    // undo.
    closing.Reset();
    if (UIManager* owner = manager.Get())
        owner->CloseUI(className);
    else
        Log::Error(className + ": closed without a home-screen manager");
}

void BaseUIView::CloseNoAni() { CloseNow(); }

void BaseUIView::Hiding() {
    if (UIManager* owner = manager.Get())
        owner->HideUI(className);
    else
        Log::Error(className + ": hidden without a home-screen manager");
}

std::string BaseUIView::GetLang(std::string_view key) const {
    if (auto* language = ComponentRegistry::GetComponent<LanguageDataComponent>())
        return language->GetLocalization(key);
    Log::Error(className + ": no language service for the text " + std::string(key));
    return std::string(key);
}

std::string BaseUIView::GetItemUrl(std::string_view assetName) const {
    return engine::toolkit::Package::ItemAddress("GamePackage", assetName);
}

engine::core::RoutineHandle BaseUIView::StartCoroutine(engine::core::Routine routine) {
    if (UIManager* owner = manager.Get()) return owner->StartUICoroutine(std::move(routine));
    Log::Error(className + ": a routine started without a home-screen manager");
    return {};
}

void BaseUIView::StopCoroutine(const engine::core::RoutineHandle& routine) {
    if (UIManager* owner = manager.Get()) owner->StopUICoroutine(routine);
}

void BaseUIView::BlurUI(bool blurred) {
    Component* com = mainCom.Get();
    if (com == nullptr) return;
    // The filter is built once and reused, so blurScale is read only then; a later change of it on
    // the manager does not reach a filter already made.
    if (!blurFilter) {
        const UIManager* owner = manager.Get();
        blurFilter = std::make_shared<engine::toolkit::BlurFilter>(owner != nullptr ? owner->blurScale : 0.0f);
    }
    com->SetFilter(blurred ? blurFilter : nullptr);
    OnBlur(blurred);
}

UIManager* BaseUIView::Manager() const { return manager.Get(); }

}  // namespace GameMain
