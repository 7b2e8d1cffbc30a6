#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/BaseUIView.h"
#include "app/CommonSoundSwitch.h"
#include "app/UIViewRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/framework/FrameworkComponent.h"
#include "engine/toolkit/Component.h"
#include "engine/toolkit/Element.h"

namespace GameMain {

// Runs the home screens on the UI toolkit: sets the toolkit up, adds the UI packages and runs their
// binders, and keeps one view per screen class for the run, opened, found, hidden and closed by class
// name (screens register theirs with UIViewRegistration; the typed forms use the class's own name).
// A screen's root is the binding class "UI_" + the part of its name before the first "_", from the
// first package of allPacksName() that holds it, stacked by UISortingOrder. Each frame it calls Update
// of every showing screen, and UpdateBySecond once a second, each call guarded.
class UIManager : public engine::framework::FrameworkComponent, public CommonSoundSwitch {
public:
    UIManager();
    ~UIManager() override;

    // Scene settings, read when the object wakes.
    int designResolutionX = 1080;
    int designResolutionY = 1920;
    bool blurSwitch = false;
    float blurScale = 0;
    std::string packLastName;
    char packLinkChar = '\0';

    float adapterOffsetY = 0;
    int adaterHeight = 0;
    float updateBySecondTimer = 1;

    // The UI packages added so far, in the order added.
    const std::vector<std::string>& allPacksName() const { return m_allPacksName; }

    // Opens the screen: registers its view on first use, builds a root when it has none, runs
    // Awake(pramData) (what it throws is logged) and OnDisplay (what that throws is thrown on). Null,
    // logged, when no screen class has the name, or when its root cannot be built (the view then stays
    // registered without a root).
    BaseUIView* OpenUI(std::string_view uiType, const std::any& pramData = {});
    template <class T>
    T* OpenUI(const std::any& pramData = {}) {
        return Typed<T>(OpenUI(UIViewName<T>(), pramData));
    }

    // The registered view; null before its first open.
    BaseUIView* GetUI(std::string_view uiType) const;
    template <class T>
    T* GetUI() const {
        return Typed<T>(GetUI(UIViewName<T>()));
    }
    // The registered view while it shows; else null.
    BaseUIView* GetShowingUI(std::string_view uiType) const;
    template <class T>
    T* GetShowingUI() const {
        return Typed<T>(GetShowingUI(UIViewName<T>()));
    }

    // Hides the screen, runs OnDisable and disposes its root; the view stays registered. An
    // unregistered class does nothing.
    void CloseUI(std::string_view uiType);
    // The same, only while T is registered and has a root.
    template <class T>
    void CloseUI() {
        const BaseUIView* view = GetUI(UIViewName<T>());
        if (view == nullptr || view->Disposed()) return;
        CloseUI(UIViewName<T>());
    }
    // Hides a registered screen and keeps its root.
    void HideUI(std::string_view uiType);
    template <class T>
    void HideUI() {
        HideUI(UIViewName<T>());
    }
    // Closes every registered screen in registration order, but those with CacheUI and the scene-change
    // overlay.
    void ClearAll();
    // OnLanguage of every showing screen.
    void OnChangeLanguage();

    // Adds GamePackage from the loaded bundle "gameui" and runs every binder again.
    void LoadABPackage();
    // The toolkit's click sound follows the sound component's effect switch.
    void SetCommonSoundSwitch() override;

    // On the manager's object: such a routine does not depend on any screen's root.
    engine::core::RoutineHandle StartUICoroutine(engine::core::Routine routine);
    void StopUICoroutine(const engine::core::RoutineHandle& routine);

    // Sizes a root to the toolkit root below the top offset and moves it down by the offset.
    void SetAdaUI(engine::toolkit::Element& ui) const;
    // Builds the screen's root under the toolkit root; null (logged) when it cannot be built.
    engine::toolkit::Component* CreateUICom(std::string_view uiType);
    void BlurUI() {}
    bool ContainsUI(std::string_view) const { return true; }

    // The set-up steps of waking, in their order.
    void InitManagerCom();
    void LoadAllResPackage();
    void BindAllResScrpits();
    void InitSafeArea();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class T>
    static T* Typed(BaseUIView* view) {
        if (view == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(view);
        if (typed == nullptr)
            engine::core::Log::Error("UIManager: the screen " + view->ClassName() + " is not a " + UIViewName<T>());
        return typed;
    }
    // The registered views in registration order, as they stand when a walk begins.
    std::vector<engine::core::Ref<BaseUIView>> Snapshot() const;
    BaseUIView* Find(std::string_view uiType) const;

    std::vector<std::string> m_allPacksName;
    // Registration order; entries are never removed.
    std::vector<std::unique_ptr<BaseUIView>> m_allUIView;
    bool viewsReady = false;
};

}  // namespace GameMain
