/*
 * Builds the object trees of the popups in code and connects them to their window components. A
 * builder first calls Window for a full-screen object with a panel, then adds rows, reward groups,
 * texts and buttons, and finally fills the fields of the window component. The won, box and rating
 * windows find their parts again by path, so an object's name is also its lookup key and both
 * places must change together. The failed, time-out and leave windows keep the objects their
 * helpers return instead. The finished window is returned still switched off.
 */
#include "play/PopupLayouts.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "data/LocalizationText.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/CanvasGroup.h"
#include "engine/ugui/Image.h"
#include "engine/ugui/Text.h"
#include "play/DailyChallengeSuccessWindow.h"
#include "play/FailedWindow.h"
#include "play/LayoutRects.h"
#include "play/LostStrengthWindow.h"
#include "play/OpenJourneyBoxWindow.h"
#include "play/OpenLevelBoxWindow.h"
#include "play/RateUsWindow.h"
#include "play/SuccessWindow.h"
#include "play/TimeOutWindow.h"

using engine::core::Color;
using engine::core::GameObject;
using engine::core::RectTransform;
using engine::core::Vector2;

namespace {

constexpr Vector2 PanelSize{900, 1200};
constexpr Color PanelColor{0.96f, 0.93f, 0.86f, 1};
constexpr Color ButtonColor{0.33f, 0.62f, 0.28f, 1};
constexpr Color TextDark{0.18f, 0.13f, 0.22f, 1};
constexpr float RowHeight = 80;
constexpr float RowGap = 12;

// What a child stands for: a text, a localised text, a button, an image, a filled bar, a group
// object, a bare transform, or an alpha group.
enum class Kind { Text, LocalizedText, Button, Image, Filled, Object, Transform, Group };

// The name becomes the object's name in Column; Fill itself uses it just for a button's first
// label text.
struct Entry {
    std::string name;
    Kind kind;
};


// Turns a bare object into the wanted kind by adding components. Object and Transform add nothing:
// they are places for the window to refer to or for later code to fill, as BuildSuccessWindow does
// with trTitle.
void Fill(GameObject& object, const Entry& entry) {
    using engine::ugui::Image;
    using engine::ugui::Text;
    switch (entry.kind) {
        case Kind::Text:
        case Kind::LocalizedText: {
            Text& text = object.AddComponent<Text>();
            text.SetFontSize(36);
            text.SetAlignment(engine::ugui::TextAnchor::MiddleCenter);
            text.SetColor(TextDark);
            text.SetRaycastTarget(false);
            if (entry.kind == Kind::LocalizedText) object.AddComponent<LocalizationText>();
            break;
        }
        case Kind::Button: {
            Image& image = object.AddComponent<Image>();
            image.SetColor(ButtonColor);
            engine::ugui::Button& button = object.AddComponent<engine::ugui::Button>();
            button.SetTargetGraphic(&image);
            // The label copies the button's size at this moment, so the button must have its size
            // before Fill is called. Code that resizes a button later has to resize the label too,
            // as BuildRateUsWindow does.
            GameObject& label = LayoutRects::Centred(object, "Label", LayoutRects::Rect(object).sizeDelta(), {0, 0}).gameObject();
            Text& text = label.AddComponent<Text>();
            text.SetFontSize(36);
            text.SetAlignment(engine::ugui::TextAnchor::MiddleCenter);
            // The label covers the button, so it lets presses through to the image behind it,
            // which is the button's target.
            text.SetRaycastTarget(false);
            text.SetText(entry.name);
            break;
        }
        case Kind::Image:
        case Kind::Filled: {
            Image& image = object.AddComponent<Image>();
            image.SetRaycastTarget(false);
            image.SetColor({0.8f, 0.75f, 0.65f, 1});
            if (entry.kind == Kind::Filled) {
                image.SetType(Image::Type::Filled);
                image.SetFillMethod(Image::FillMethod::Horizontal);
                // The bar starts empty and shows nothing until a progress value is set.
                image.SetFillAmount(0);
            }
            break;
        }
        case Kind::Group: object.AddComponent<engine::ugui::CanvasGroup>(); break;
        case Kind::Object:
        case Kind::Transform: break;
    }
}

// The entries stacked from the top of the parent down, each a row across it.
void Column(GameObject& parent, std::initializer_list<Entry> entries, float width) {
    // Reads the parent's height, so the panel must have its final size first. In the 1560 high won
    // panel the first row is centred at 780 - 80 = 700 and each next one 92 lower, so the 15th
    // lies at 700 - 14 * 92 = -588. The caller has to choose a height that holds its rows.
    const float top = LayoutRects::Rect(parent).sizeDelta().y / 2 - RowHeight;
    float y = top;
    for (const Entry& entry : entries) {
        GameObject& child = LayoutRects::Centred(parent, entry.name, {width, RowHeight}, {0, y}).gameObject();
        Fill(child, entry);
        y -= RowHeight + RowGap;
    }
}

// A reward group of n slots side by side, each an icon (with its background, when there is one)
// over its count: "<icons>_<i>", "<bgs>_<i>", "<counts>_<i>".
void RewardGroup(GameObject& panel, const std::string& group, int n, const std::string& icons, const std::string& bgs,
                 const std::string& counts, float y) {
    GameObject& row = LayoutRects::Centred(panel, group, {PanelSize.x - 100, 220}, {0, y}).gameObject();
    for (int i = 0; i < n; ++i) {
        // Spreads the slots evenly about the row's centre, 240 apart: one slot gives 0, two give
        // -120 and 120, three give -240, 0 and 240.
        const float x = 240 * (static_cast<float>(i) - static_cast<float>(n - 1) / 2);
        const std::string index = "_" + std::to_string(i);
        // The background is created before the icon so that the icon is drawn over it. An empty
        // bgs name means the group has no backgrounds.
        if (!bgs.empty()) Fill(LayoutRects::Centred(row, bgs + index, {150, 150}, {x, 30}).gameObject(), {bgs, Kind::Image});
        Fill(LayoutRects::Centred(row, icons + index, {120, 120}, {x, 30}).gameObject(), {icons, Kind::Image});
        Fill(LayoutRects::Centred(row, counts + index, {200, 60}, {x, -80}).gameObject(), {counts, Kind::Text});
    }
}

// The window object, full screen and switched off, and its panel.
std::pair<GameObject*, GameObject*> Window(engine::core::Transform& windows, std::string name) {
    // Anchors at opposite corners with a zero size delta stretch the window over its parent,
    // whatever the screen size. The panel keeps a fixed size in the middle; callers that want
    // another size change it afterwards. The objects belong to the scene tree, and the returned
    // pointers do not own them.
    GameObject& window = GameObject::CreateWithRectTransform(std::move(name), &windows);
    RectTransform& rect = LayoutRects::Rect(window);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    window.SetActive(false);
    GameObject& panel = LayoutRects::Centred(window, "Panel", PanelSize, {0, 0}).gameObject();
    auto& image = panel.AddComponent<engine::ugui::Image>();
    image.SetColor(PanelColor);
    return {&window, &panel};
}

// The two button groups of the won window, with the home and next buttons the arrays gather.
void WonButtonGroups(GameObject& panel) {
    // Both groups take the same place, since one is meant to stand in for the other; the double
    // one starts switched off. Its 300 wide buttons at -180 and 180 leave a gap of 60. The number
    // after btnHomes_ is the index in the window's btnHomes array, so it runs on across the two
    // groups.
    GameObject& single = LayoutRects::Centred(panel, "gaSingleButton", {PanelSize.x - 100, 100}, {0, -500}).gameObject();
    Fill(LayoutRects::Centred(single, "btnHomes_0", {300, 90}, {0, 0}).gameObject(), {"Home", Kind::Button});
    GameObject& twin = LayoutRects::Centred(panel, "gaDoubleButton", {PanelSize.x - 100, 100}, {0, -500}).gameObject();
    Fill(LayoutRects::Centred(twin, "btnHomes_1", {300, 90}, {-180, 0}).gameObject(), {"Home", Kind::Button});
    Fill(LayoutRects::Centred(twin, "btnNexts_0", {300, 90}, {180, 0}).gameObject(), {"Next", Kind::Button});
    twin.SetActive(false);
}

}  // namespace

// The list is made once, on the first call. Its views point at string literals, which last as long
// as the program. The names must equal those the builders pass to Window.
const std::vector<std::string_view>& PopupLayouts::Names() {
    static const std::vector<std::string_view> names{
        "SuccessWindow",      "DailyChallengeSuccessWindow", "FailedWindow",         "TimeOutWindow",
        "LostStrengthWindow", "OpenLevelBoxWindow",          "OpenJourneyBoxWindow", "RateUsWindow"};
    return names;
}

namespace {

// The won windows and the box and rating windows: their parts found by path below the window.
constexpr Vector2 WonPanelSize{900, 1560};
constexpr Vector2 BoxGroupPosition{0, 40};

// Finds the object at the path below the window, such as "Panel/btnClaim", and takes its
// component. A path that leads nowhere, or an object without the component, gives an empty
// reference and no error here, so a misspelt name first shows where the window uses the field.
template <class T>
engine::core::Ref<T> Part(GameObject& window, const std::string& path) {
    engine::core::Transform* found = window.transform().Find(path);
    return found ? engine::core::Ref<T>(found->gameObject().GetComponent<T>()) : engine::core::Ref<T>();
}

// A game object is not a component, so it cannot come through Part; the lookup and the empty
// result are the same.
engine::core::Ref<GameObject> PartObject(GameObject& window, const std::string& path) {
    engine::core::Transform* found = window.transform().Find(path);
    return found ? engine::core::Ref<GameObject>(found->gameObject()) : engine::core::Ref<GameObject>();
}

engine::core::Ref<engine::core::Transform> PartTransform(GameObject& window, const std::string& path) {
    engine::core::Transform* found = window.transform().Find(path);
    return found ? engine::core::Ref<engine::core::Transform>(*found) : engine::core::Ref<engine::core::Transform>();
}

// The entries "<path>_0" .. "<path>_<count - 1>".
template <class T>
std::vector<engine::core::Ref<T>> PartArray(GameObject& window, const std::string& path, int count) {
    // The result has count elements even when some are missing: an empty reference keeps the
    // place, so index i still means slot i. The suffixes match the ones RewardGroup gives, from _0
    // upward.
    std::vector<engine::core::Ref<T>> parts;
    for (int i = 0; i < count; ++i) parts.push_back(Part<T>(window, path + "_" + std::to_string(i)));
    return parts;
}

// The text on the object shows the key's text.
void ShowKey(GameObject& object, const std::string& key, int fontSize = 36) {
    // Works on objects with or without a text. An existing text, such as a button's label, keeps
    // its colour and alignment and changes just its font size; a bare object, such as trTitle,
    // gets a centred dark text.
    engine::ugui::Text* text = object.GetComponent<engine::ugui::Text>();
    if (!text) {
        text = &object.AddComponent<engine::ugui::Text>();
        text->SetAlignment(engine::ugui::TextAnchor::MiddleCenter);
        text->SetColor(TextDark);
        text->SetRaycastTarget(false);
    }
    text->SetFontSize(fontSize);
    LocalizationText* localized = object.GetComponent<LocalizationText>();
    // An existing LocalizationText is reused, so an object made as Kind::LocalizedText does not
    // end up with two components writing to one text.
    if (!localized) localized = &object.AddComponent<LocalizationText>();
    localized->SetKey(key);
}

// Replaces the plain label that Fill wrote with the key's text. It does nothing when the button or
// its label is not at that path.
void LabelKey(GameObject& window, const std::string& buttonPath, const std::string& key) {
    if (engine::core::Transform* label = window.transform().Find(buttonPath + "/Label")) ShowKey(label->gameObject(), key);
}

// Here y is measured from the panel's centre. The width comes from PanelSize, so this suits the
// panels that keep the 900 width.
void TitleKey(GameObject& panel, const std::string& key, float y) {
    ShowKey(LayoutRects::Centred(panel, "Title", {PanelSize.x - 100, 90}, {0, y}).gameObject(), key, 52);
}

void AddAnimator(GameObject& window, const char* path) {
    window.AddComponent<engine::anim::Animator>().SetController(engine::anim::AnimatorController::Load(path));
}

}  // namespace

// Rows, button groups and texts come first and the references last, because Part and its relatives
// can find just what already exists.
GameObject& PopupLayouts::BuildSuccessWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "SuccessWindow");
    // Must come before Column, which places its rows from the panel's height. At the default 1200,
    // the 15 rows would start at 520 and end at -768, below the panel's edge at -600.
    LayoutRects::Rect(*panel).SetSizeDelta(WonPanelSize);
    auto& group = window->AddComponent<engine::ugui::CanvasGroup>();
    Column(*panel,
           {{"trTitle", Kind::Transform},
            {"themeBg", Kind::Image},
            {"trRewardCoin", Kind::Transform},
            {"txtRewardCoin", Kind::Text},
            {"trRewardFlower", Kind::Transform},
            {"txtRewardFlower", Kind::Text},
            {"txtNextLevel", Kind::LocalizedText},
            {"trLevelBox", Kind::Transform},
            {"imgLevelProgress", Kind::Filled},
            {"txtLevelProgress", Kind::Text},
            {"trJourneyBox", Kind::Transform},
            {"imgJourneyProgress", Kind::Filled},
            {"txtJourneyProgress", Kind::Text},
            {"btnWatchVideo", Kind::Button},
            {"gaButton", Kind::Object}},
           PanelSize.x - 100);
    WonButtonGroups(*panel);
    // WonButtonGroups places the groups for the default panel. Here they move to -780 + 80 = -700,
    // so their top edge at -650 clears the last row, which ends at -628. The names must match
    // those given in WonButtonGroups, as the lookup result is used directly.
    for (const char* buttons : {"gaSingleButton", "gaDoubleButton"})
        LayoutRects::Rect(panel->transform().Find(buttons)->gameObject()).SetAnchoredPosition({0, -WonPanelSize.y / 2 + 80});
    // The title row is a bare transform, so this call is what gives it a text.
    ShowKey(panel->transform().Find("trTitle")->gameObject(), "ui_win_title", 52);
    ShowKey(panel->transform().Find("txtNextLevel")->gameObject(), "ui_win_next_level");
    LabelKey(*window, "Panel/gaSingleButton/btnHomes_0", "ui_home");
    LabelKey(*window, "Panel/gaDoubleButton/btnHomes_1", "ui_home");
    LabelKey(*window, "Panel/gaDoubleButton/btnNexts_0", "ui_next");
    LabelKey(*window, "Panel/btnWatchVideo", "ui_triple_coins");
    AddAnimator(*window, SuccessWindow::AnimatorPath);

    auto& won = window->AddComponent<SuccessWindow>();
    GameObject& w = *window;
    won.txtRewardCoin = Part<engine::ugui::Text>(w, "Panel/txtRewardCoin");
    won.txtRewardFlower = Part<engine::ugui::Text>(w, "Panel/txtRewardFlower");
    won.trRewardCoin = PartTransform(w, "Panel/trRewardCoin");
    won.trRewardFlower = PartTransform(w, "Panel/trRewardFlower");
    won.gaSingleButton = PartObject(w, "Panel/gaSingleButton");
    won.gaDoubleButton = PartObject(w, "Panel/gaDoubleButton");
    // The order follows the object suffixes: index 0 is the home button of the single group, index
    // 1 that of the double group. The next button exists in the double group alone.
    won.btnHomes = {Part<engine::ugui::Button>(w, "Panel/gaSingleButton/btnHomes_0"),
                    Part<engine::ugui::Button>(w, "Panel/gaDoubleButton/btnHomes_1")};
    won.btnNexts = {Part<engine::ugui::Button>(w, "Panel/gaDoubleButton/btnNexts_0")};
    won.txtNextLevel = Part<LocalizationText>(w, "Panel/txtNextLevel");
    won.txtLevelProgress = Part<engine::ugui::Text>(w, "Panel/txtLevelProgress");
    won.txtJourneyProgress = Part<engine::ugui::Text>(w, "Panel/txtJourneyProgress");
    won.imgLevelProgress = Part<engine::ugui::Image>(w, "Panel/imgLevelProgress");
    won.imgJourneyProgress = Part<engine::ugui::Image>(w, "Panel/imgJourneyProgress");
    won.trLevelBox = PartTransform(w, "Panel/trLevelBox");
    won.trJourneyBox = PartTransform(w, "Panel/trJourneyBox");
    won.btnWatchVideo = Part<engine::ugui::Button>(w, "Panel/btnWatchVideo");
    won.trTitle = PartTransform(w, "Panel/trTitle");
    won.gaButton = PartObject(w, "Panel/gaButton");
    won.themeBg = Part<engine::ugui::Image>(w, "Panel/themeBg");
    // Sits on the window itself, so its alpha covers the panel and all its contents.
    won.canvasGroup = engine::core::Ref<engine::ugui::CanvasGroup>(group);
    return *window;
}

GameObject& PopupLayouts::BuildDailyChallengeSuccessWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "DailyChallengeSuccessWindow");
    // Six rows in the default 1200 high panel run from 520 down to 60. The first is a bare
    // transform that draws nothing, which lets the title, centred at 540, share its height.
    Column(*panel,
           {{"trRewardCoin", Kind::Transform},
            {"txtRewardCoin", Kind::Text},
            {"trRewardFlower", Kind::Transform},
            {"txtRewardFlower", Kind::Text},
            {"btnWatchVideo", Kind::Button},
            {"btnHome", Kind::Button}},
           PanelSize.x - 100);
    TitleKey(*panel, "ui_daily_win_title", PanelSize.y / 2 - 60);
    LabelKey(*window, "Panel/btnWatchVideo", "ui_triple_coins");
    LabelKey(*window, "Panel/btnHome", "ui_home");
    AddAnimator(*window, DailyChallengeSuccessWindow::AnimatorPath);

    auto& daily = window->AddComponent<DailyChallengeSuccessWindow>();
    GameObject& w = *window;
    daily.txtRewardCoin = Part<engine::ugui::Text>(w, "Panel/txtRewardCoin");
    daily.txtRewardFlower = Part<engine::ugui::Text>(w, "Panel/txtRewardFlower");
    daily.trRewardCoin = PartTransform(w, "Panel/trRewardCoin");
    daily.trRewardFlower = PartTransform(w, "Panel/trRewardFlower");
    // One home button and no button groups here, so the field is a single reference where the won
    // window has an array.
    daily.btnHome = Part<engine::ugui::Button>(w, "Panel/btnHome");
    daily.btnWatchVideo = Part<engine::ugui::Button>(w, "Panel/btnWatchVideo");
    return *window;
}

namespace {

// The failed, time-out and leave windows: smaller panels, texts and labels by localisation key.
constexpr Vector2 FailPanelSize{860, 900};
constexpr Color GiveUpColor{0.78f, 0.36f, 0.30f, 1};
constexpr Color CloseColor{0.55f, 0.50f, 0.45f, 1};

// Fill adds both the text and its localisation, so the two lookups below find their components.
// The font size is set after Fill, which would otherwise leave 36. The object is returned so that
// the caller can recolour the text or keep it.
GameObject& KeyText(GameObject& parent, std::string name, const std::string& key, Vector2 size, Vector2 position,
                    int fontSize) {
    GameObject& object = LayoutRects::Centred(parent, std::move(name), size, position).gameObject();
    Fill(object, {key, Kind::LocalizedText});
    object.GetComponent<engine::ugui::Text>()->SetFontSize(fontSize);
    object.GetComponent<LocalizationText>()->SetKey(key);
    return object;
}

// A button whose label shows the key's text, with `insert` in place of {0} when given.
engine::ugui::Button& KeyButton(GameObject& parent, std::string name, const std::string& key, Vector2 size,
                                Vector2 position, Color color, const std::string& insert = "") {
    // Fill gives the button its default colour and uses the key as label text; both are replaced
    // below. Fill puts no LocalizationText on a button's label, so adding one here makes it the
    // first.
    GameObject& object = LayoutRects::Centred(parent, std::move(name), size, position).gameObject();
    Fill(object, {key, Kind::Button});
    object.GetComponent<engine::ugui::Image>()->SetColor(color);
    GameObject& label = object.transform().Find("Label")->gameObject();
    label.GetComponent<engine::ugui::Text>()->SetColor({1, 1, 1, 1});
    auto& localized = label.AddComponent<LocalizationText>();
    localized.SetKey(key);
    // Without an insert the localised text is left as it is, which suits keys that have no {0}.
    // The coin buttons pass their price here.
    if (!insert.empty()) localized.SetInsertText(insert);
    return *object.GetComponent<engine::ugui::Button>();
}

// The window's own panel, resized, with its animator from "Animators/<window name>".
GameObject& FailPanel(GameObject& window, GameObject& panel) {
    // The controller path is built from the window's object name, so "FailedWindow" loads
    // "Animators/FailedWindow". The window must carry its final name before this call; the panel's
    // name plays no part.
    LayoutRects::Rect(panel).SetSizeDelta(FailPanelSize);
    auto& animator = window.AddComponent<engine::anim::Animator>();
    animator.SetController(engine::anim::AnimatorController::Load("Animators/" + window.name()));
    return panel;
}

}  // namespace

GameObject& PopupLayouts::BuildFailedWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "FailedWindow");
    // From here on a path beginning with "Panel/" finds nothing in this window. The fields below
    // are therefore filled from the objects the helpers return, not through Part.
    panel->SetName("popupGroup");
    FailPanel(*window, *panel);
    // The shade behind the panel takes a hold anywhere on the screen and fades out with its hint, so
    // the board shows through.
    GameObject& fadeOut = GameObject::CreateWithRectTransform("fadeOutGroup", &window->transform());
    RectTransform& fadeRect = LayoutRects::Rect(fadeOut);
    fadeRect.SetAnchorMin({0, 0});
    fadeRect.SetAnchorMax({1, 1});
    fadeRect.SetSizeDelta({0, 0});
    // The shade was created after the panel and would be drawn over it, so it moves to the front
    // of the sibling list, which is drawn first.
    fadeOut.transform().SetAsFirstSibling();
    fadeOut.AddComponent<engine::ugui::Image>().SetColor({0, 0, 0, 0.35f});
    // The hint lies at -450 - 90 = -540, below the panel's lower edge at -450. As a child of the
    // shade it fades with the shade's group.
    KeyText(fadeOut, "txtHold", "ui_failed_hold", {FailPanelSize.x, 80}, {0, -FailPanelSize.y / 2 - 90}, 34)
        .GetComponent<engine::ugui::Text>()
        ->SetColor({1, 1, 1, 1});

    auto& failed = window->AddComponent<FailedWindow>();
    // Panel and shade are siblings with a group each, so the two can fade independently.
    failed.popupGroup = panel->AddComponent<engine::ugui::CanvasGroup>();
    failed.fadeOutGroup = fadeOut.AddComponent<engine::ugui::CanvasGroup>();
    KeyText(*panel, "txtTitle", "ui_failed_title", {FailPanelSize.x - 80, 110}, {0, 340}, 60);
    failed.txt = *KeyText(*panel, "txt", "ui_failed_desc", {FailPanelSize.x - 80, 160}, {0, 170}, 38)
                      .GetComponent<engine::ugui::Text>();
    // The price on the label is read from the window's own constant, so a changed constant shows
    // on the button as well.
    failed.btnRetry = KeyButton(*panel, "btnRetry", "ui_play_on_coins", {620, 120}, {0, -60}, ButtonColor,
                                std::to_string(FailedWindow::PlayOnCoins));
    failed.btnGiveUp = KeyButton(*panel, "btnGiveUp", "ui_give_up", {620, 120}, {0, -240}, GiveUpColor);
    return *window;
}

// The panel matches the failed window's layout, but there is no shade and no canvas group. The
// title and description get no field, since their keys give them all the text they need.
GameObject& PopupLayouts::BuildTimeOutWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "TimeOutWindow");
    FailPanel(*window, *panel);
    auto& timeOut = window->AddComponent<TimeOutWindow>();
    KeyText(*panel, "txtTitle", "ui_timeout_title", {FailPanelSize.x - 80, 110}, {0, 340}, 60);
    KeyText(*panel, "txtDesc", "ui_timeout_desc", {FailPanelSize.x - 80, 160}, {0, 170}, 38);
    timeOut.btnRetry = KeyButton(*panel, "btnRetry", "ui_more_time_coins", {620, 120}, {0, -60}, ButtonColor,
                                 std::to_string(TimeOutWindow::RetryCoins));
    timeOut.btnGiveUp = KeyButton(*panel, "btnGiveUp", "ui_give_up", {620, 120}, {0, -240}, GiveUpColor);
    return *window;
}

GameObject& PopupLayouts::BuildLostStrengthWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "LostStrengthWindow");
    FailPanel(*window, *panel);
    auto& leave = window->AddComponent<LostStrengthWindow>();
    // On the window itself, so the panel, the shade and the touch mask fade together.
    leave.canvasGroup = window->AddComponent<engine::ugui::CanvasGroup>();
    // A press beside the panel closes it as its close button does.
    GameObject& closeAll = LayoutRects::Centred(*window, "btnCloseAll", {0, 0}, {0, 0}).gameObject();
    RectTransform& closeAllRect = LayoutRects::Rect(closeAll);
    // The object was created with size 0 by 0, so stretching the anchors is enough to make it fill
    // the window.
    closeAllRect.SetAnchorMin({0, 0});
    closeAllRect.SetAnchorMax({1, 1});
    // Behind the panel, or this full-screen button would take the presses meant for the panel's
    // own buttons.
    closeAll.transform().SetAsFirstSibling();
    auto& closeAllImage = closeAll.AddComponent<engine::ugui::Image>();
    closeAllImage.SetColor({0, 0, 0, 0.55f});
    auto& closeAllButton = closeAll.AddComponent<engine::ugui::Button>();
    closeAllButton.SetTargetGraphic(&closeAllImage);
    leave.btnCloseAll = closeAllButton;

    KeyText(*panel, "txtTitle", "ui_leave_title", {FailPanelSize.x - 80, 110}, {0, 340}, 60);
    KeyText(*panel, "txtDesc", "ui_leave_desc", {FailPanelSize.x - 80, 160}, {0, 170}, 38);
    // Three buttons fit by being 110 high and 140 apart, which leaves gaps of 30; the lowest ends
    // at -355, inside the panel's edge at -450.
    leave.btnRestart = KeyButton(*panel, "btnRestart", "ui_leave_restart", {620, 110}, {0, -20}, ButtonColor);
    leave.btnHome = KeyButton(*panel, "btnHome", "ui_leave_home", {620, 110}, {0, -160}, GiveUpColor);
    leave.btnClose = KeyButton(*panel, "btnClose", "ui_leave_close", {620, 110}, {0, -300}, CloseColor);
    // Over everything while the window fades out, so no press lands on it then.
    GameObject& mask = GameObject::CreateWithRectTransform("gaTouchMask", &window->transform());
    RectTransform& maskRect = LayoutRects::Rect(mask);
    maskRect.SetAnchorMin({0, 0});
    maskRect.SetAnchorMax({1, 1});
    maskRect.SetSizeDelta({0, 0});
    // Fully transparent, yet an image still takes presses at alpha 0. It is switched off below,
    // because an active mask would block the window's buttons from the start.
    mask.AddComponent<engine::ugui::Image>().SetColor({0, 0, 0, 0});
    mask.SetActive(false);
    leave.gaTouchMask = mask;
    return *window;
}

GameObject& PopupLayouts::BuildOpenLevelBoxWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "OpenLevelBoxWindow");
    // Group n has n slots, so a box with n rewards has a group that fits it. The heights 300, 60
    // and -180 given here last just until the second loop moves the groups together.
    for (int n = 1; n <= 3; ++n) {
        const std::string group = "gaReward" + std::to_string(n);
        RewardGroup(*panel, group, n, "imgReward" + std::to_string(n) + "Icons", "",
                    "txtReward" + std::to_string(n) + "Counts", 300 - 240 * static_cast<float>(n - 1));
    }
    Fill(LayoutRects::Centred(*panel, "btnClaim", {300, 90}, {0, -480}).gameObject(), {"Claim", Kind::Button});
    TitleKey(*panel, "ui_level_box_title", PanelSize.y / 2 - 100);
    LabelKey(*window, "Panel/btnClaim", "ui_claim");
    AddAnimator(*window, OpenLevelBoxWindow::AnimatorPath);

    auto& box = window->AddComponent<OpenLevelBoxWindow>();
    GameObject& w = *window;
    // Pointers to the numbered fields let one loop fill all three sets. Group n goes to index n -
    // 1, so the three arrays must keep the same order.
    engine::core::Ref<GameObject>* groups[] = {&box.gaReward1, &box.gaReward2, &box.gaReward3};
    std::vector<engine::core::Ref<engine::ugui::Image>>* icons[] = {&box.imgReward1Icons, &box.imgReward2Icons,
                                                                    &box.imgReward3Icons};
    std::vector<engine::core::Ref<engine::ugui::Text>>* counts[] = {&box.txtReward1Counts, &box.txtReward2Counts,
                                                                    &box.txtReward3Counts};
    for (int n = 1; n <= 3; ++n) {
        // For n = 2 the icons are found at "Panel/gaReward2/imgReward2Icons_0" and "_1", the names
        // RewardGroup gave them. All three groups are left active here, so choosing the one to
        // show is up to the window.
        const std::string group = "Panel/gaReward" + std::to_string(n);
        // One group shows at a time, so they share the middle of the panel.
        LayoutRects::Rect(window->transform().Find(group)->gameObject()).SetAnchoredPosition(BoxGroupPosition);
        *groups[n - 1] = PartObject(w, group);
        *icons[n - 1] = PartArray<engine::ugui::Image>(w, group + "/imgReward" + std::to_string(n) + "Icons", n);
        *counts[n - 1] = PartArray<engine::ugui::Text>(w, group + "/txtReward" + std::to_string(n) + "Counts", n);
    }
    box.btnClaim = Part<engine::ugui::Button>(w, "Panel/btnClaim");
    return *window;
}

GameObject& PopupLayouts::BuildOpenJourneyBoxWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "OpenJourneyBoxWindow");
    for (int n = 1; n <= 3; ++n) {
        const std::string group = "gaReward" + std::to_string(n);
        // Unlike the level box, this window passes a name for the backgrounds, so its slots get a
        // third part that has to be wired below.
        RewardGroup(*panel, group, n, "imgReward" + std::to_string(n) + "Icons",
                    "imgReward" + std::to_string(n) + "Bgs", "txtReward" + std::to_string(n) + "Counts",
                    300 - 240 * static_cast<float>(n - 1));
    }
    Fill(LayoutRects::Centred(*panel, "btnClaim", {300, 90}, {0, -480}).gameObject(), {"Claim", Kind::Button});
    TitleKey(*panel, "ui_journey_box_title", PanelSize.y / 2 - 100);
    LabelKey(*window, "Panel/btnClaim", "ui_claim");
    AddAnimator(*window, OpenJourneyBoxWindow::AnimatorPath);

    auto& box = window->AddComponent<OpenJourneyBoxWindow>();
    GameObject& w = *window;
    engine::core::Ref<GameObject>* groups[] = {&box.gaReward1, &box.gaReward2, &box.gaReward3};
    std::vector<engine::core::Ref<engine::ugui::Image>>* icons[] = {&box.imgReward1Icons, &box.imgReward2Icons,
                                                                    &box.imgReward3Icons};
    std::vector<engine::core::Ref<engine::ugui::Image>>* bgs[] = {&box.imgReward1Bgs, &box.imgReward2Bgs,
                                                                  &box.imgReward3Bgs};
    std::vector<engine::core::Ref<engine::ugui::Text>>* counts[] = {&box.txtReward1Counts, &box.txtReward2Counts,
                                                                    &box.txtReward3Counts};
    for (int n = 1; n <= 3; ++n) {
        const std::string group = "Panel/gaReward" + std::to_string(n);
        // Icons and backgrounds share this start of their path: for n = 3 it is
        // "Panel/gaReward3/imgReward3", followed by "Icons" or "Bgs" and the slot's suffix.
        const std::string prefix = group + "/imgReward" + std::to_string(n);
        LayoutRects::Rect(window->transform().Find(group)->gameObject()).SetAnchoredPosition(BoxGroupPosition);
        *groups[n - 1] = PartObject(w, group);
        *icons[n - 1] = PartArray<engine::ugui::Image>(w, prefix + "Icons", n);
        *bgs[n - 1] = PartArray<engine::ugui::Image>(w, prefix + "Bgs", n);
        *counts[n - 1] = PartArray<engine::ugui::Text>(w, group + "/txtReward" + std::to_string(n) + "Counts", n);
    }
    box.btnClaim = Part<engine::ugui::Button>(w, "Panel/btnClaim");
    return *window;
}

GameObject& PopupLayouts::BuildRateUsWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "RateUsWindow");
    // Column is used here to create the buttons, 800 by 80 each; the positions it gives are all
    // replaced below.
    Column(*panel, {{"btnLikeIt", Kind::Button}, {"btnClose", Kind::Button}, {"btnClose1", Kind::Button}},
           PanelSize.x - 100);
    // The two answers under the question, the second close button in the panel's corner.
    LayoutRects::Rect(panel->transform().Find("btnLikeIt")->gameObject()).SetAnchoredPosition({0, -150});
    LayoutRects::Rect(panel->transform().Find("btnClose")->gameObject()).SetAnchoredPosition({0, -300});
    RectTransform& corner = LayoutRects::Rect(panel->transform().Find("btnClose1")->gameObject());
    corner.SetSizeDelta({90, 90});
    // The centre lands at (380, 530), so the 90 wide square ends 25 short of the panel's right and
    // top edges.
    corner.SetAnchoredPosition({PanelSize.x / 2 - 70, PanelSize.y / 2 - 70});
    // The label was made 800 wide along with the row and would stay so, leaving its text box far
    // wider than the small button.
    LayoutRects::Rect(panel->transform().Find("btnClose1/Label")->gameObject()).SetSizeDelta({90, 90});
    // A plain sign with no localisation key, which is why the LabelKey calls below skip this
    // button.
    panel->transform().Find("btnClose1/Label")->gameObject().GetComponent<engine::ugui::Text>()->SetText("X");
    TitleKey(*panel, "ui_rate_title", 150);
    LabelKey(*window, "Panel/btnLikeIt", "ui_rate_like");
    LabelKey(*window, "Panel/btnClose", "ui_rate_later");
    AddAnimator(*window, RateUsWindow::AnimatorPath);

    auto& rate = window->AddComponent<RateUsWindow>();
    GameObject& w = *window;
    rate.btnLikeIt = Part<engine::ugui::Button>(w, "Panel/btnLikeIt");
    rate.btnClose = Part<engine::ugui::Button>(w, "Panel/btnClose");
    rate.btnClose1 = Part<engine::ugui::Button>(w, "Panel/btnClose1");
    return *window;
}
