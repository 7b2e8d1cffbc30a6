/*
 * Opens, updates and closes toolkit screens by class name. Awake prepares the root, the packages,
 * their bindings and the notch offset, and only then does viewsReady let OpenUI and Update work.
 * OpenUI keeps one view object per name in m_allUIView and builds a root component for it when the
 * view is disposed; CloseUI leaves the object in the list for the next opening. Loops that call
 * into screens run over a snapshot, since a screen may open others and so grow the list.
 */
#include "app/UIManager.h"

#include <exception>
#include <utility>

#include "app/AssetBundleManager.h"
#include "app/HomeLanguageScreens.h"
#include "app/SoundComponent.h"
#include "app/UISortingOrder.h"
#include "data/LanguageScreens.h"
#include "engine/core/Time.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/FrameworkLog.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Settings.h"
#include "platform/PlatformController.h"
#include "ui_bindings/BindingRegistry.h"

namespace GameMain {

using engine::core::Log;
using engine::framework::ComponentRegistry;
using ToolkitComponent = engine::toolkit::Component;
using engine::toolkit::Root;

namespace {

constexpr const char* GamePackageName = "GamePackage";
constexpr const char* GameBundleName = "gameui";
constexpr const char* ResourcePackageFolder = "UIPackage";
constexpr const char* DefaultFont = "PingFangSC";
// ClearAll spares this screen whatever its CacheUI says.
constexpr const char* SceneChangeScreen = "ChangeSceneUI_UIView";

// One screen's failure is logged with its text and never stops the others.
template <class Call>
void Guarded(const BaseUIView& view, Call&& call) {
    // Only exceptions derived from std::exception are caught; anything else passes on to the
    // caller.
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(view.ClassName() + ": " + error.what());
    }
}

}  // namespace

UIManager::UIManager() = default;

UIManager::~UIManager() = default;

void UIManager::Awake() {
    FrameworkComponent::Awake();
    InitManagerCom();
    LanguageScreens::Install(std::make_unique<HomeLanguageScreens>(*this));
}

void UIManager::OnDestroy() {
    LanguageScreens::Uninstall();
    FrameworkComponent::OnDestroy();
}

// The order matters: binding walks the names that LoadAllResPackage collects, and InitSafeArea
// divides by the scale factor of the root configured first. A missing root is logged and the
// remaining steps still run.
void UIManager::InitManagerCom() {
    if (Root* root = Root::Current()) {
        root->SetContentScaleFactor({static_cast<float>(designResolutionX), static_cast<float>(designResolutionY)},
                                    Root::MatchMode::WidthOrHeight);
        root->MakeFullScreen();
    } else {
        Log::Error("UIManager: there is no toolkit root; no home screen can show");
    }
    engine::toolkit::Settings::SetDefaultFont(DefaultFont);
    LoadAllResPackage();
    BindAllResScrpits();
    InitSafeArea();
    m_allUIView.clear();
    viewsReady = true;
}

void UIManager::LoadAllResPackage() {
    Log::Info("start load all package");
    m_allPacksName = engine::toolkit::Package::DescriptionNames(ResourcePackageFolder);
    for (const std::string& name : m_allPacksName)
        engine::toolkit::Package::AddPackage(std::string(ResourcePackageFolder) + "/" + name);
    Log::Info("load all package end");
}

void UIManager::BindAllResScrpits() {
    Log::Info("start bind all ui scripts");
    for (const std::string& package : m_allPacksName) {
        // For a package named Home the binder looked up is Home.HomeBinder. A missing binder is
        // logged and the other packages are still bound.
        const std::string binderName = package + "." + package + "Binder";
        if (const auto* bindAll = UIBindings::BindingRegistry::FindBinder(binderName))
            (*bindAll)();
        else
            Log::Error("error bind class : " + binderName);
    }
    Log::Info("bind all ui scripts end");
}

void UIManager::InitSafeArea() {
    adaterHeight = PlatformController::GetNotchHeight();
    const Root* root = Root::Current();
    const float scale = root != nullptr ? root->contentScaleFactor() : 1.0f;
    // Turns notch pixels into root units: a notch of 90 at a scale of 1.5 gives 60. Without a root
    // the scale counts as 1, and a scale of 0 or less gives no offset.
    adapterOffsetY = scale > 0 ? static_cast<float>(adaterHeight) / scale : 0.0f;
}

void UIManager::LoadABPackage() {
    // The name joins the list before the bundle checks, so the binding below and the search in
    // CreateUICom cover it even when the package could not be added.
    m_allPacksName.emplace_back(GamePackageName);
    auto* bundles = ComponentRegistry::GetComponent<AssetBundleManager>();
    if (bundles == nullptr)
        Log::Error(std::string("UIManager: no asset-bundle manager holds the bundle ") + GameBundleName +
                   "; GamePackage is not added");
    else if (!bundles->allBundleDic().contains(GameBundleName))
        Log::Error(std::string("UIManager: the asset bundle ") + GameBundleName +
                   " is not loaded; GamePackage is not added");
    else
        bundles->AddPackage(GameBundleName, GamePackageName);
    // Walks the whole list again, so binders already run at start run a second time and must bear
    // that.
    BindAllResScrpits();
}

BaseUIView* UIManager::Find(std::string_view uiType) const {
    for (const auto& view : m_allUIView)
        if (view->ClassName() == uiType) return view.get();
    return nullptr;
}

// Holds references, not pointers: a view destroyed before its turn in a loop reads as null and is
// skipped.
std::vector<engine::core::Ref<BaseUIView>> UIManager::Snapshot() const {
    std::vector<engine::core::Ref<BaseUIView>> views;
    views.reserve(m_allUIView.size());
    for (const auto& view : m_allUIView) views.emplace_back(view.get());
    return views;
}

// Finds or makes the view object, gives it a component or stops its closing, then hands it the
// parameter and displays it. Null means that nothing opened: the call came before the manager
// woke, no class has that name, or no root component could be made.
BaseUIView* UIManager::OpenUI(std::string_view uiType, const std::any& pramData) {
    const std::string name(uiType);
    if (!viewsReady) {
        Log::Error("UIManager: " + name + " opened before the manager woke");
        return nullptr;
    }
    BaseUIView* view = Find(uiType);
    if (view == nullptr) {
        const auto* make = UIViewClasses::Global().Find(uiType);
        std::unique_ptr<BaseUIView> made = make != nullptr ? (*make)() : nullptr;
        if (!made) {
            Log::Error("UIManager: no screen class is registered as " + name);
            return nullptr;
        }
        made->className = name;
        made->manager = this;
        view = made.get();
        m_allUIView.push_back(std::move(made));
    }
    if (view->Disposed()) {
        ToolkitComponent* com = CreateUICom(uiType);
        // The view object is already in the list and stays there, so a later call tries again with
        // the same object.
        if (com == nullptr) return nullptr;
        view->OnStage(*com);
    } else {
        view->StopClosing();
    }
    // An exception from Awake is logged, and the view is still displayed and returned.
    Guarded(*view, [&] { view->Awake(pramData); });
    view->OnDisplay();
    BlurUI();
    return view;
}

BaseUIView* UIManager::GetUI(std::string_view uiType) const { return Find(uiType); }

BaseUIView* UIManager::GetShowingUI(std::string_view uiType) const {
    BaseUIView* view = Find(uiType);
    return view != nullptr && view->IsShowing ? view : nullptr;
}

void UIManager::CloseUI(std::string_view uiType) {
    BaseUIView* view = Find(uiType);
    if (view == nullptr) return;
    view->OnExitStage();
    BlurUI();
}

void UIManager::HideUI(std::string_view uiType) {
    if (BaseUIView* view = Find(uiType)) view->OnHide();
}

void UIManager::ClearAll() {
    for (const auto& ref : Snapshot()) {
        BaseUIView* view = ref.Get();
        // Showing is not tested, so hidden views are closed too.
        if (view == nullptr || view->CacheUI || view->ClassName() == SceneChangeScreen) continue;
        CloseUI(view->ClassName());
    }
}

void UIManager::OnChangeLanguage() {
    for (const auto& ref : Snapshot()) {
        BaseUIView* view = ref.Get();
        if (view != nullptr && view->IsShowing) Guarded(*view, [view] { view->OnLanguage(); });
    }
}

void UIManager::Update() {
    if (!viewsReady) return;
    for (const auto& ref : Snapshot()) {
        BaseUIView* view = ref.Get();
        // IsShowing is read at each view's turn, so a change made by an earlier view's Update
        // counts within the same frame.
        if (view != nullptr && view->IsShowing) Guarded(*view, [view] { view->Update(); });
    }
    // A timer at 0 or below on entry means the second tick is off. Counting down does not switch
    // it off: with 0.01 left and a frame of 0.03 it reaches -0.02, is set to 1 and the tick runs.
    if (updateBySecondTimer <= 0) return;
    updateBySecondTimer -= engine::core::Time::deltaTime();
    if (updateBySecondTimer > 0) return;
    // The overshoot is dropped: however long the frame, one tick, and the next a whole second later.
    updateBySecondTimer = 1;
    // A fresh snapshot, so a screen opened during the updates above can get this tick.
    for (const auto& ref : Snapshot()) {
        BaseUIView* view = ref.Get();
        if (view != nullptr && view->IsShowing) Guarded(*view, [view] { view->UpdateBySecond(); });
    }
}

void UIManager::SetCommonSoundSwitch() {
    auto* sound = ComponentRegistry::GetComponent<SoundComponent>();
    // Without a sound component the click sound is turned off.
    engine::toolkit::Settings::SetClickSoundEnabled(sound != nullptr && sound->IsSoundOn());
}

engine::core::RoutineHandle UIManager::StartUICoroutine(engine::core::Routine routine) {
    return StartRoutine(std::move(routine));
}

void UIManager::StopUICoroutine(const engine::core::RoutineHandle& routine) { StopRoutine(routine); }

// On a root 1920 high with an offset of 60, an element at y 0 becomes 1860 high and moves to 60,
// which keeps it below the notch. The shift adds to the current y, so call this once per element.
void UIManager::SetAdaUI(engine::toolkit::Element& ui) const {
    if (const Root* root = Root::Current()) ui.SetSize(root->width(), root->height() - adapterOffsetY);
    ui.SetY(ui.y() + adapterOffsetY);
}

// Derives the root class from the part of the name before the first underscore:
// ChangeSceneUI_UIView asks each listed package for UI_ChangeSceneUI. A name without an underscore
// is used whole.
ToolkitComponent* UIManager::CreateUICom(std::string_view uiType) {
    const std::string screenName(uiType);
    const std::string rootName = "UI_" + screenName.substr(0, screenName.find('_'));
    const UIBindings::BindingClass* rootClass = nullptr;
    std::string rootClassName;
    for (const std::string& package : m_allPacksName) {
        const std::string qualified = package + "." + rootName;
        const UIBindings::BindingClass* found = UIBindings::BindingRegistry::FindClass(qualified);
        if (found == nullptr) continue;
        // The first package in list order wins; the search goes on only to log further matches.
        if (rootClass == nullptr) {
            rootClass = found;
            rootClassName = qualified;
        } else {
            Log::Error("has same type error : " + rootClassName + " <==>  " + qualified);
        }
    }
    if (rootClass == nullptr) {
        Log::Error("has empty type error : " + rootName);
        return nullptr;
    }
    Root* root = Root::Current();
    if (root == nullptr) {
        Log::Error("UIManager: there is no toolkit root to show " + screenName + " on");
        return nullptr;
    }
    std::unique_ptr<engine::toolkit::Element> made;
    try {
        made = rootClass->create();
    } catch (const std::exception& error) {
        Log::Error("UIManager: the root " + rootClassName + " of " + screenName + " cannot be built: " + error.what());
        return nullptr;
    }
    if (!made) {
        Log::Error("UIManager: the root " + rootClassName + " of " + screenName +
                   " cannot be built: its package or item is not added");
        return nullptr;
    }
    // Checked before the element joins the root, because the static_cast below relies on it. A
    // rejected element has no parent, so it is disposed here.
    if (dynamic_cast<ToolkitComponent*>(made.get()) == nullptr) {
        Log::Error("UIManager: the root " + rootClassName + " of " + screenName + " is no component");
        made->Dispose();
        return nullptr;
    }
    // Ownership passes to the root here; the caller gets a borrowed pointer.
    auto& com = static_cast<ToolkitComponent&>(root->AddChild(std::move(made)));
    SetAdaUI(com);
    com.SetBatching(true);
    // Looked up by the full screen name, not the root name. Without a match the component still
    // goes on show, with its sorting order left as created.
    if (const auto order = UISortingOrderByName(screenName))
        com.SetSortingOrder(static_cast<int>(*order));
    else
        engine::framework::FrameworkLog::Error("add " + screenName +
                                               " in sorting order\nno UISortingOrder member is named " + screenName);
    return &com;
}

}  // namespace GameMain
