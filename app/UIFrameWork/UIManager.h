#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/Dbg.h"
#include "app/SingletonBehaviour.h"
#include "app/UIFrameWork/UIBaseWindow.h"
#include "app/UIFrameWork/UIIBaseWindow.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ugui/Camera.h"
#include "engine/ugui/Canvas.h"
#include "engine/ugui/CanvasScaler.h"
#include "engine/ugui/EventSystem.h"

namespace UIFrameWork {

// The window manager of the play scene. When it wakes it registers every window placed under
// `windows` by class name and moves it onto its layer; from then on windows are shown and hidden by
// name. It keeps the lists of shown windows, applies a window's display type to the others when it
// opens, drives the touch mask and the popup backdrop of UIMaskManager around every transition, and
// tells the shown windows when another one was shown or finished hiding. At start it works out the
// logical canvas size for the screen.
class UIManager : public SingletonBehaviour<UIManager> {
public:
    using WindowList = std::vector<engine::core::Ref<UIBaseWindow>>;

    // Set by the scene.
    engine::core::Ref<engine::ugui::Camera> uiCamera;
    engine::core::Ref<engine::ugui::EventSystem> eventSystem;
    engine::core::Ref<engine::core::Transform> uiRoot;
    engine::core::Ref<engine::core::Transform> windows;
    engine::core::Ref<engine::core::RectTransform> uiNormalTr;
    engine::core::Ref<engine::core::RectTransform> uiPopupTr;
    engine::core::Ref<engine::core::RectTransform> uiTopTr;
    engine::core::Ref<engine::core::RectTransform> uiNotchTr;
    engine::core::Ref<engine::ugui::CanvasScaler> canvasScaler;
    engine::core::Ref<engine::ugui::Canvas> canvasNormal;
    engine::core::Ref<engine::ugui::Canvas> canvasPopup;
    engine::core::Ref<engine::ugui::Canvas> canvasTop;
    engine::core::Ref<engine::ugui::Canvas> canvasNotchMask;
    engine::core::Ref<engine::ugui::Canvas> canvasTouchMask;

    // The layout size the windows were designed for.
    std::pair<int, int> DesignResolution{1080, 1920};
    // The logical canvas size, worked out at start.
    std::pair<int, int> Resolution{1080, 1920};
    // The screen in pixels, and screen pixels per canvas unit on each axis, set at start.
    engine::core::Vector2 PixelResolution;
    engine::core::Vector2 PixelRate{1, 1};
    // The canvas over the design size along the side the scaler does not match, set at start.
    float ExpandRate = 1;
    // Given to every window at registration, so window animations run on the unscaled clock.
    engine::anim::AnimatorUpdateMode animatorUpdateMode = engine::anim::AnimatorUpdateMode::UnscaledTime;
    // Read only by RefreshEnableEventSystemCo.
    int enableEventCount = 0;

    engine::ugui::Camera* UICamera() const { return uiCamera.Get(); }
    bool EnableBackKey() const { return enableBackKey; }
    void SetEnableBackKey(bool value) { enableBackKey = value; }
    int ShowedPopupCount() const { return static_cast<int>(showedPopupWindows.size()); }
    bool EnableEventSystem() const;
    // Blocks (false) or frees (true) input through the touch mask.
    void SetEnableEventSystem(bool value);

    // The missing arguments are no parameter, no hide action and the trigger "show".
    void ShowWindow(const std::string& windowName);
    void ShowWindow(const std::string& windowName, std::optional<WindowParameter> windowParameter);
    void ShowWindow(const std::string& windowName, WindowHideAction hideAction);
    void ShowWindow(const std::string& windowName, std::string showTrigger);
    void ShowWindow(const std::string& windowName, std::optional<WindowParameter> windowParameter,
                    WindowHideAction hideAction);
    void ShowWindow(const std::string& windowName, std::optional<WindowParameter> windowParameter,
                    std::string showTrigger);
    void ShowWindow(const std::string& windowName, WindowHideAction hideAction, std::string showTrigger);
    void ShowWindow(const std::string& windowName, std::optional<WindowParameter> windowParameter,
                    WindowHideAction hideAction, std::string showTrigger);
    // Hides without running the window's hide action.
    void HideWindow(const std::string& windowName);
    void HideWindow(const std::string& windowName, std::string triggerName);
    // Showing, shown or frozen.
    bool IsShowWindow(std::string_view windowName) const;
    // Null for a name not registered.
    UIBaseWindow* GetWindow(std::string_view windowName) const;
    // Null for a name not registered; a window of another class under the name is logged as an error
    // and gives null too.
    template <class T>
    T* GetWindow(std::string_view windowName) const;
    // Hides the last shown popup that may be closed by the back key.
    void Back();
    // Hides every shown popup that is not hiding already; the windows they froze stay frozen.
    void HideAllPopupWindows();
    void HideAll();

    // Reported by the windows.
    void OnOpenWindow(UIIBaseWindow& baseWindow);
    void OnWindowShowed(UIIBaseWindow& baseWindow);
    void OnCloseWindow(UIIBaseWindow& baseWindow);
    void OnWindowHid(UIIBaseWindow& baseWindow);
    void OnUnFreezeWindow(UIIBaseWindow& baseWindow);
    void FreezeOtherWindow(UIIBaseWindow& baseWindow, bool freazeAll);
    void UnfreezeOtherWindow(UIIBaseWindow& baseWindow);

    void FindWindows();
    void InitWindow(UIBaseWindow* baseWindow);
    // Moves the top edge of the three layers and the bottom edge of the notch strip to offsetMaxY.
    void AdjustOffsetMax(float offsetMaxY);

    // Scene building, for tools: windows sketched as empty objects under "UINew" are made into real
    // window objects (of the window class registered under their name) under `windows`.
    void CheckCreateTempNode(const std::string& windowName);
    void CheckCreateNode();
    void CreateWindow(const std::string& windowName);
    static void AddRectTransform(engine::core::GameObject& ga);
    engine::core::Routine RefreshEnableEventSystemCo();

    const std::map<std::string, engine::core::Ref<UIBaseWindow>, std::less<>>& AllWindows() const {
        return allWindows;
    }
    const WindowList& ShowWindows() const { return showWindows; }
    const WindowList& NormalWindows() const { return normalWindows; }
    const WindowList& PopupWindows() const { return popupWindows; }
    const WindowList& TopWindows() const { return topWindows; }
    const WindowList& ActiveCanBackPopupWindows() const { return activeCanBackPopupWindows; }
    const WindowList& ShowedPopupWindows() const { return showedPopupWindows; }
    // The windows that window froze; null when it froze none.
    const WindowList* FrozenWindows(const UIIBaseWindow& baseWindow) const;

protected:
    void Init() override;
    void Start() override;

private:
    struct FrozenEntry {
        engine::core::Ref<UIBaseWindow> window;
        WindowList frozen;
    };

    void ComputeCanvasSize();
    void EraseFrozenEntry(const UIIBaseWindow& baseWindow);

    std::map<std::string, engine::core::Ref<UIBaseWindow>, std::less<>> allWindows;
    std::vector<FrozenEntry> frozenWindowDic;
    WindowList showWindows;
    WindowList normalWindows;
    WindowList popupWindows;
    WindowList topWindows;
    WindowList activeCanBackPopupWindows;
    WindowList showedPopupWindows;
    bool enableBackKey = true;
};

template <class T>
T* UIManager::GetWindow(std::string_view windowName) const {
    UIBaseWindow* window = GetWindow(windowName);
    if (!window) return nullptr;
    T* typed = dynamic_cast<T*>(window);
    if (!typed)
        Dbg::LogErrorFormat("GetWindow: {0} is a {1}, not a {2}", std::string(windowName), window->ClassName(),
                            SingletonObjectName(typeid(T)));
    return typed;
}

}  // namespace UIFrameWork
