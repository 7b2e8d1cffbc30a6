/*
 * Registers windows by name and tracks which are shown, which popups are up and which windows were
 * frozen by which. FindWindows fills allWindows and moves the windows to their layers; ShowWindow
 * and HideWindow look a window up there and pass the request on to it. The tracking lists change
 * in the callbacks that receive the window: OnOpenWindow and OnWindowShowed for opening,
 * OnCloseWindow and then OnWindowHid for closing. Those callbacks also work the popup and touch
 * masks. List entries are references that can outlive their window, so walks go through Snapshot.
 */
#include "app/UIFrameWork/UIManager.h"

#include <algorithm>

#include "app/UIFrameWork/UIMaskManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Waits.h"
#include "engine/ugui/Image.h"
#include "engine/ugui/Screen.h"

namespace UIFrameWork {

namespace {

using engine::core::Ref;

// UIBaseWindow has two bases, so its address may differ from that of its interface part; the cast
// compares both sides as the interface. A null pointer matches nothing, which means an entry whose
// window is gone never equals a live one.
bool Same(const UIBaseWindow* live, const UIIBaseWindow& window) {
    return live && static_cast<const UIIBaseWindow*>(live) == &window;
}

bool Same(const Ref<UIBaseWindow>& entry, const UIIBaseWindow& window) { return Same(entry.Get(), window); }

bool Contains(const UIManager::WindowList& list, const UIIBaseWindow& window) {
    return std::any_of(list.begin(), list.end(), [&window](const auto& entry) { return Same(entry, window); });
}

// Keeps a list free of duplicates when a window is opened again while shown; it then holds its old
// position. The cast is needed because the lists store UIBaseWindow, and another implementer of
// the interface is silently left out.
void AddOnce(UIManager::WindowList& list, UIIBaseWindow& window) {
    if (Contains(list, window)) return;
    if (auto* base = dynamic_cast<UIBaseWindow*>(&window)) list.emplace_back(base);
}

void Remove(UIManager::WindowList& list, const UIIBaseWindow& window) {
    std::erase_if(list, [&window](const auto& entry) { return Same(entry, window); });
}

// The live windows of a list, for a walk during which the list itself may change.
std::vector<UIBaseWindow*> Snapshot(const UIManager::WindowList& list) {
    std::vector<UIBaseWindow*> live;
    for (const auto& entry : list)
        if (UIBaseWindow* window = entry.Get()) live.push_back(window);
    return live;
}

}  // namespace

void UIManager::Init() {
    SingletonBehaviour<UIManager>::Init();
    FindWindows();
}

void UIManager::Start() { ComputeCanvasSize(); }

bool UIManager::EnableEventSystem() const {
    const engine::ugui::EventSystem* events = eventSystem.Get();
    return events && events->enabled();
}

// Blocks or admits input through the touch mask. The component whose flag EnableEventSystem reads
// is left alone.
void UIManager::SetEnableEventSystem(bool value) {
    if (value)
        UIMaskManager::Instance().HideTouchMask();
    else
        UIMaskManager::Instance().ShowTouchMask();
}

// The shorter overloads only fill in defaults; the lookup and the check for repeated shows sit in
// the four-argument one.
void UIManager::ShowWindow(const std::string& windowName) { ShowWindow(windowName, std::nullopt, nullptr, "show"); }

void UIManager::ShowWindow(const std::string& windowName, std::optional<WindowParameter> windowParameter) {
    ShowWindow(windowName, std::move(windowParameter), nullptr, "show");
}

void UIManager::ShowWindow(const std::string& windowName, WindowHideAction hideAction) {
    ShowWindow(windowName, std::nullopt, std::move(hideAction), "show");
}

void UIManager::ShowWindow(const std::string& windowName, std::string showTrigger) {
    ShowWindow(windowName, std::nullopt, nullptr, std::move(showTrigger));
}

void UIManager::ShowWindow(const std::string& windowName, std::optional<WindowParameter> windowParameter,
                           WindowHideAction hideAction) {
    ShowWindow(windowName, std::move(windowParameter), std::move(hideAction), "show");
}

void UIManager::ShowWindow(const std::string& windowName, std::optional<WindowParameter> windowParameter,
                           std::string showTrigger) {
    ShowWindow(windowName, std::move(windowParameter), nullptr, std::move(showTrigger));
}

void UIManager::ShowWindow(const std::string& windowName, WindowHideAction hideAction, std::string showTrigger) {
    ShowWindow(windowName, std::nullopt, std::move(hideAction), std::move(showTrigger));
}

void UIManager::ShowWindow(const std::string& windowName, std::optional<WindowParameter> windowParameter,
                           WindowHideAction hideAction, std::string showTrigger) {
    UIBaseWindow* window = GetWindow(windowName);
    if (!window) {
        Dbg::LogError("allWindows doesn't contains " + windowName);
        return;
    }
    // A Single window that is already shown drops the whole request, including the new parameter,
    // hide action and trigger. Other exist types pass through, so their Show can run repeatedly.
    if (window->ExistType() == UIFrameWork::ExistType::Single && IsShowWindow(windowName)) return;
    window->Show(std::move(windowParameter), std::move(hideAction), std::move(showTrigger));
}

void UIManager::HideWindow(const std::string& windowName) { HideWindow(windowName, "hide"); }

void UIManager::HideWindow(const std::string& windowName, std::string triggerName) {
    UIBaseWindow* window = GetWindow(windowName);
    if (!window) return;
    // Once OnCloseWindow has taken a Single window off the list, a second hide request is ignored
    // and cannot restart the transition.
    if (window->ExistType() == UIFrameWork::ExistType::Single && !Contains(showWindows, *window)) return;
    window->Hide(std::move(triggerName), false);
}

// Reads showWindows, which a window enters in OnOpenWindow and leaves in OnCloseWindow. A closing
// window therefore stops counting as shown before OnWindowHid, while FreezeOtherWindow does not
// take a frozen one off the list.
bool UIManager::IsShowWindow(std::string_view windowName) const {
    return std::any_of(showWindows.begin(), showWindows.end(), [windowName](const auto& entry) {
        const UIBaseWindow* window = entry.Get();
        return window && window->WindowName() == windowName;
    });
}

// Null covers two cases: a name that was not registered, and a registered window whose object no
// longer exists.
UIBaseWindow* UIManager::GetWindow(std::string_view windowName) const {
    const auto found = allWindows.find(windowName);
    return found == allWindows.end() ? nullptr : found->second.Get();
}

void UIManager::Back() {
    if (!enableBackKey || activeCanBackPopupWindows.empty()) return;
    // The list is in opening order, so its last entry is the newest popup that accepts the back
    // key.
    if (UIBaseWindow* last = activeCanBackPopupWindows.back().Get()) last->Back();
}

void UIManager::HideAllPopupWindows() {
    for (UIBaseWindow* window : Snapshot(showWindows)) {
        if (window->WindowType() != UIFrameWork::WindowType::Popup ||
            window->DisplayState() == UIFrameWork::DisplayState::Hiding)
            continue;
        // Dropping the record first means that OnWindowHid finds nothing to release for this
        // popup, so windows it had frozen are not woken while the popups are being cleared.
        EraseFrozenEntry(*window);
        window->Hide();
    }
}

void UIManager::HideAll() {
    // Cleared before the first Hide, so that no window wakes the ones it froze while they are all
    // on their way out.
    frozenWindowDic.clear();
    for (UIBaseWindow* window : Snapshot(showWindows)) window->Hide();
}

// The window joins the lists before its display type is applied, so the loops below must skip it
// by identity. The closing walk does not skip it: the window receives OnWindowShow for itself as
// well.
void UIManager::OnOpenWindow(UIIBaseWindow& baseWindow) {
    UIMaskManager& masks = UIMaskManager::Instance();
    if (baseWindow.EnableShowTouchMask()) masks.ShowTouchMask();
    AddOnce(showWindows, baseWindow);
    if (baseWindow.WindowType() == UIFrameWork::WindowType::Popup) {
        masks.ShowPopupMask(baseWindow.LucencyType());
        if (baseWindow.CanBackHide()) AddOnce(activeCanBackPopupWindows, baseWindow);
        AddOnce(showedPopupWindows, baseWindow);
    }
    switch (baseWindow.DisplayType()) {
        case UIFrameWork::DisplayType::Cover:
            break;
        case UIFrameWork::DisplayType::FreezePopup:
            FreezeOtherWindow(baseWindow, false);
            break;
        case UIFrameWork::DisplayType::FreezeAll:
            FreezeOtherWindow(baseWindow, true);
            break;
        case UIFrameWork::DisplayType::HidePopup:
            for (UIBaseWindow* window : Snapshot(showWindows)) {
                if (Same(window, baseWindow) ||
                    window->WindowType() != UIFrameWork::WindowType::Popup)
                    continue;
                // As in HideAllPopupWindows, the record goes before the hide so that closing this
                // popup releases nobody.
                EraseFrozenEntry(*window);
                window->Hide();
            }
            break;
        case UIFrameWork::DisplayType::HideAll:
            frozenWindowDic.clear();
            for (UIBaseWindow* window : Snapshot(showWindows))
                if (!Same(window, baseWindow)) window->Hide();
            break;
    }
    // A snapshot: a handler that opens or closes a window does not upset the walk.
    for (UIBaseWindow* window : Snapshot(showWindows)) window->OnWindowShow(baseWindow);
}

// Freezes the other shown windows and records them under the opener. With a Normal window A and a
// popup B shown, opening C freezes only B when freazeAll is false, and both when it is true.
void UIManager::FreezeOtherWindow(UIIBaseWindow& baseWindow, bool freazeAll) {
    WindowList frozen;
    for (UIBaseWindow* window : Snapshot(showWindows)) {
        if (Same(window, baseWindow)) continue;
        if (!freazeAll && window->WindowType() != UIFrameWork::WindowType::Popup) continue;
        frozen.emplace_back(window);
        window->Freeze();
    }
    // An older record of the same opener is replaced, which keeps one record per window. The
    // record is stored even when nothing was frozen, and then holds an empty list.
    EraseFrozenEntry(baseWindow);
    if (auto* base = dynamic_cast<UIBaseWindow*>(&baseWindow)) frozenWindowDic.push_back({*base, std::move(frozen)});
}

void UIManager::UnfreezeOtherWindow(UIIBaseWindow& baseWindow) {
    const auto entry = std::find_if(frozenWindowDic.begin(), frozenWindowDic.end(),
                                    [&baseWindow](const FrozenEntry& e) { return Same(e.window, baseWindow); });
    if (entry == frozenWindowDic.end()) return;
    // The list is moved out and its record erased before the first UnFreeze call, so a window that
    // changes frozenWindowDic in response cannot disturb this walk or be released twice from the
    // same record.
    const WindowList frozen = std::move(entry->frozen);
    frozenWindowDic.erase(entry);
    for (UIBaseWindow* window : Snapshot(frozen)) window->UnFreeze();
}

void UIManager::OnWindowShowed(UIIBaseWindow&) { UIMaskManager::Instance().HideTouchMask(); }

// First half of closing: input is blocked and the window stops counting as shown. It stays in
// showedPopupWindows until OnWindowHid, so the popup mask is not re-evaluated while the window is
// still animating out.
void UIManager::OnCloseWindow(UIIBaseWindow& baseWindow) {
    UIMaskManager::Instance().ShowTouchMask();
    Remove(showWindows, baseWindow);
    if (baseWindow.WindowType() == UIFrameWork::WindowType::Popup && baseWindow.CanBackHide())
        Remove(activeCanBackPopupWindows, baseWindow);
}

// Second half of closing, after the hide has finished. The popup mask is settled first, then
// frozen windows are released, then the remaining windows are told, and only at the end is the
// touch mask lifted.
void UIManager::OnWindowHid(UIIBaseWindow& baseWindow) {
    UIMaskManager& masks = UIMaskManager::Instance();
    if (baseWindow.WindowType() == UIFrameWork::WindowType::Popup) {
        Remove(showedPopupWindows, baseWindow);
        const std::vector<UIBaseWindow*> left = Snapshot(showedPopupWindows);
        // With no popup left the type is not read; Penetrate stands in.
        masks.HidePopupMask(!left.empty(),
                            left.empty() ? UIFrameWork::LucencyType::Penetrate : left.back()->LucencyType());
    }
    const UIFrameWork::DisplayType display = baseWindow.DisplayType();
    if (display == UIFrameWork::DisplayType::FreezePopup || display == UIFrameWork::DisplayType::FreezeAll)
        UnfreezeOtherWindow(baseWindow);
    for (UIBaseWindow* window : Snapshot(showWindows)) window->OnWindowHide(baseWindow);
    masks.HideTouchMask();
}

// A popup coming back from a freeze asks for its own backdrop again, since another popup may have
// changed the mask's type meanwhile.
void UIManager::OnUnFreezeWindow(UIIBaseWindow& baseWindow) {
    if (baseWindow.WindowType() == UIFrameWork::WindowType::Popup)
        UIMaskManager::Instance().ShowPopupMask(baseWindow.LucencyType());
}

void UIManager::FindWindows() {
    engine::core::Transform* node = windows.Get();
    if (!node) return;
    // Registration moves the children, so they are listed first.
    std::vector<Ref<engine::core::GameObject>> children;
    for (int index = 0; index < node->childCount(); ++index) children.emplace_back(node->GetChild(index)->gameObject());
    // Children without a window component yield null here, which InitWindow skips.
    for (const auto& child : children)
        if (engine::core::GameObject* object = child.Get()) InitWindow(object->GetComponent<UIBaseWindow>());
}

void UIManager::InitWindow(UIBaseWindow* baseWindow) {
    if (!baseWindow) return;
    // Init has to come first: it gives the object its class name, and the name read next becomes
    // the key in allWindows. A duplicate has therefore been renamed and deactivated too, but it
    // keeps its old parent.
    baseWindow->Init(animatorUpdateMode);
    const std::string name = baseWindow->WindowName();
    if (UIBaseWindow* registered = GetWindow(name)) {
        // The first window of a name stays; the duplicate is left out and the rest still register.
        Dbg::LogErrorFormat("allWindows already has {0},contains script name is :{1}, new script name is :{2}", name,
                            registered->ClassName(), baseWindow->ClassName());
        return;
    }
    allWindows.emplace(name, *baseWindow);
    engine::core::RectTransform* layer = nullptr;
    WindowList* list = nullptr;
    switch (baseWindow->WindowType()) {
        case UIFrameWork::WindowType::Normal:
            layer = uiNormalTr.Get();
            list = &normalWindows;
            break;
        case UIFrameWork::WindowType::Popup:
            layer = uiPopupTr.Get();
            list = &popupWindows;
            break;
        case UIFrameWork::WindowType::Top:
            layer = uiTopTr.Get();
            list = &topWindows;
            break;
    }
    if (!list) return;
    engine::core::Transform& window = baseWindow->Transform();
    // The false argument keeps the local values instead of the world placement; the resets that
    // follow then put the window at the layer's origin, unscaled and unrotated.
    window.SetParent(layer, false);
    window.SetLocalPosition({0, 0, 0});
    window.SetLocalScale(engine::core::Vector3::One());
    window.SetLocalEulerAngles({0, 0, 0});
    list->emplace_back(*baseWindow);
}

// Moves the upper edge of the three layers and the lower edge of the notch area by the same value.
// With -80 the layers end 80 units below their upper anchor. The horizontal offsets are reset to
// 0.
void UIManager::AdjustOffsetMax(float offsetMaxY) {
    for (const auto& layer : {uiNormalTr, uiPopupTr, uiTopTr})
        if (engine::core::RectTransform* rect = layer.Get()) rect->SetOffsetMax({0, offsetMaxY});
    if (engine::core::RectTransform* notch = uiNotchTr.Get()) notch->SetOffsetMin({0, offsetMaxY});
}

// Adds an empty placeholder under "UINew", creating that node on first use. Nothing is added when
// the name already exists there or directly under the windows node. CheckCreateNode later turns
// the placeholders into windows.
void UIManager::CheckCreateTempNode(const std::string& windowName) {
    engine::core::Transform* node = windows.Get();
    engine::core::Transform* root = uiRoot.Get();
    if (!root) return;
    if (node)
        for (int index = node->childCount() - 1; index >= 0; --index)
            if (node->GetChild(index)->gameObject().name() == windowName) return;
    engine::core::Transform* sketches = root->Find("UINew");
    if (sketches) {
        for (int index = 0; index < sketches->childCount(); ++index)
            if (sketches->GetChild(index)->gameObject().name() == windowName) return;
    } else {
        sketches = &engine::core::GameObject::Create("UINew", root).transform();
    }
    engine::core::GameObject::Create(windowName, sketches);
}

void UIManager::CheckCreateNode() {
    engine::core::Transform* root = uiRoot.Get();
    engine::core::Transform* sketches = root ? root->Find("UINew") : nullptr;
    if (!sketches) return;
    // Names are copied out first, so building the windows does not depend on the placeholders.
    // "UINew" is destroyed afterwards, and the next CheckCreateTempNode starts with a fresh one.
    std::vector<std::string> names;
    for (int index = 0; index < sketches->childCount(); ++index)
        names.push_back(sketches->GetChild(index)->gameObject().name());
    for (const std::string& name : names) CreateWindow(name);
    engine::core::Object::DestroyImmediate(sketches->gameObject());
}

// Builds the object tree first and adds the window class last, so the component arrives on a
// complete hierarchy. With an unregistered name the tree stays in the scene without a window
// component. Each child is created after its parent's AddRectTransform, so it attaches to the
// transform then in place.
void UIManager::CreateWindow(const std::string& windowName) {
    using engine::core::GameObject;
    GameObject& window = GameObject::Create(windowName, windows.Get());
    AddRectTransform(window);
    GameObject& content = GameObject::Create("Content", &window.transform());
    AddRectTransform(content);
    GameObject& sketch = GameObject::Create("Sketch", &content.transform());
    AddRectTransform(sketch);
    sketch.AddComponent<engine::ugui::Image>();
    GameObject& background = GameObject::Create("Bg", &content.transform());
    AddRectTransform(background);
    background.AddComponent<engine::ugui::Image>();
    GameObject& buttons = GameObject::Create("Buttons", &content.transform());
    AddRectTransform(buttons);
    const auto* addClass = WindowClasses::Global().Find(windowName);
    if (!addClass) {
        engine::core::Log::Error("CreateWindow: no window class is registered under \"" + windowName + "\"");
        return;
    }
    (*addClass)(window);
}

void UIManager::AddRectTransform(engine::core::GameObject& ga) {
    // An object that already has a rect transform keeps its layout untouched.
    if (dynamic_cast<engine::core::RectTransform*>(&ga.transform())) return;
    auto& rect = ga.AddComponent<engine::core::RectTransform>();
    rect.SetLocalScale(engine::core::Vector3::One());
    // Anchors on opposite corners with a zero size delta make the rect fill its parent and follow
    // its size.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetLocalPosition({0, 0, 0});
}

engine::core::Routine UIManager::RefreshEnableEventSystemCo() {
    co_await engine::core::EndOfFrame{};
    // Looked up after the wait, so a component that disappeared during the frame is not touched.
    engine::ugui::EventSystem* events = eventSystem.Get();
    if (events && enableEventCount >= 0) events->SetEnabled(true);
    engine::core::Log::Error(std::string("RefreshEnableEventSystem: event system enabled ") +
                             (EnableEventSystem() ? "true" : "false"));
}

// The pointer leads into frozenWindowDic, so it must not be kept across calls that add or erase
// records. Null means no record, while an empty list means the window froze nobody.
const UIManager::WindowList* UIManager::FrozenWindows(const UIIBaseWindow& baseWindow) const {
    for (const FrozenEntry& entry : frozenWindowDic)
        if (Same(entry.window, baseWindow)) return &entry.frozen;
    return nullptr;
}

void UIManager::ComputeCanvasSize() {
    const float width = static_cast<float>(engine::ugui::Screen::width());
    const float height = static_cast<float>(engine::ugui::Screen::height());
    PixelResolution = {width, height};
    if (width <= 0 || height <= 0) {
        Dbg::LogWarning("UIManager: the screen has no size; the canvas keeps the design size");
        return;
    }
    engine::ugui::CanvasScaler* scaler = canvasScaler.Get();
    const engine::core::Vector2 reference = scaler ? scaler->referenceResolution() : engine::core::Vector2{1080, 1920};
    const float aspect = height / width;
    // A screen at least as tall in proportion as the reference matches the width and lets the
    // height grow. With a 1080 x 1920 reference, a 1000 x 2000 screen has aspect 2, so Resolution
    // becomes 1080 x 2160.
    if (aspect >= reference.y / reference.x) {
        if (scaler) scaler->SetMatchWidthOrHeight(0);
        Resolution = {static_cast<int>(reference.x), static_cast<int>(aspect * reference.x)};
        ExpandRate = static_cast<float>(Resolution.second) / static_cast<float>(DesignResolution.second);
    } else {
        // A wider screen matches the height instead: 1000 x 1000 has aspect 1, which gives 1920 x
        // 1920.
        if (scaler) scaler->SetMatchWidthOrHeight(1);
        Resolution = {static_cast<int>(reference.y / aspect), static_cast<int>(reference.y)};
        ExpandRate = static_cast<float>(Resolution.first) / static_cast<float>(DesignResolution.first);
    }
    // Screen pixels per canvas unit. Resolution must be set by then; 1000 x 2000 pixels over 1080
    // x 2160 units give about 0.926 on both axes.
    PixelRate = {width / static_cast<float>(Resolution.first), height / static_cast<float>(Resolution.second)};
}

// Only forgets the record; the windows listed in it are not unfrozen. UnfreezeOtherWindow is the
// call that wakes them.
void UIManager::EraseFrozenEntry(const UIIBaseWindow& baseWindow) {
    std::erase_if(frozenWindowDic, [&baseWindow](const FrozenEntry& entry) { return Same(entry.window, baseWindow); });
}

}  // namespace UIFrameWork
