#include "play/PopupLayouts.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "data/LocalizationText.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/CanvasGroup.h"
#include "engine/ugui/Image.h"
#include "engine/ugui/Text.h"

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

struct Entry {
    std::string name;
    Kind kind;
};

RectTransform& Rect(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

RectTransform& Centred(GameObject& parent, std::string name, Vector2 size, Vector2 position) {
    GameObject& child = GameObject::CreateWithRectTransform(std::move(name), &parent.transform());
    RectTransform& rect = Rect(child);
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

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
            GameObject& label = Centred(object, "Label", Rect(object).sizeDelta(), {0, 0}).gameObject();
            Text& text = label.AddComponent<Text>();
            text.SetFontSize(36);
            text.SetAlignment(engine::ugui::TextAnchor::MiddleCenter);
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
    const float top = Rect(parent).sizeDelta().y / 2 - RowHeight;
    float y = top;
    for (const Entry& entry : entries) {
        GameObject& child = Centred(parent, entry.name, {width, RowHeight}, {0, y}).gameObject();
        Fill(child, entry);
        y -= RowHeight + RowGap;
    }
}

// A reward group of n slots side by side, each an icon (with its background, when there is one)
// over its count: "<icons>_<i>", "<bgs>_<i>", "<counts>_<i>".
void RewardGroup(GameObject& panel, const std::string& group, int n, const std::string& icons, const std::string& bgs,
                 const std::string& counts, float y) {
    GameObject& row = Centred(panel, group, {PanelSize.x - 100, 220}, {0, y}).gameObject();
    for (int i = 0; i < n; ++i) {
        const float x = 240 * (static_cast<float>(i) - static_cast<float>(n - 1) / 2);
        const std::string index = "_" + std::to_string(i);
        if (!bgs.empty()) Fill(Centred(row, bgs + index, {150, 150}, {x, 30}).gameObject(), {bgs, Kind::Image});
        Fill(Centred(row, icons + index, {120, 120}, {x, 30}).gameObject(), {icons, Kind::Image});
        Fill(Centred(row, counts + index, {200, 60}, {x, -80}).gameObject(), {counts, Kind::Text});
    }
}

// The window object, full screen and switched off, and its panel.
std::pair<GameObject*, GameObject*> Window(engine::core::Transform& windows, std::string name) {
    GameObject& window = GameObject::CreateWithRectTransform(std::move(name), &windows);
    RectTransform& rect = Rect(window);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    window.SetActive(false);
    GameObject& panel = Centred(window, "Panel", PanelSize, {0, 0}).gameObject();
    auto& image = panel.AddComponent<engine::ugui::Image>();
    image.SetColor(PanelColor);
    return {&window, &panel};
}

// The two button groups of the won window, with the home and next buttons the arrays gather.
void WonButtonGroups(GameObject& panel) {
    GameObject& single = Centred(panel, "gaSingleButton", {PanelSize.x - 100, 100}, {0, -500}).gameObject();
    Fill(Centred(single, "btnHomes_0", {300, 90}, {0, 0}).gameObject(), {"Home", Kind::Button});
    GameObject& twin = Centred(panel, "gaDoubleButton", {PanelSize.x - 100, 100}, {0, -500}).gameObject();
    Fill(Centred(twin, "btnHomes_1", {300, 90}, {-180, 0}).gameObject(), {"Home", Kind::Button});
    Fill(Centred(twin, "btnNexts_0", {300, 90}, {180, 0}).gameObject(), {"Next", Kind::Button});
    twin.SetActive(false);
}

}  // namespace

const std::vector<std::string_view>& PopupLayouts::Names() {
    static const std::vector<std::string_view> names{
        "SuccessWindow",      "DailyChallengeSuccessWindow", "FailedWindow",         "TimeOutWindow",
        "LostStrengthWindow", "OpenLevelBoxWindow",          "OpenJourneyBoxWindow", "RateUsWindow"};
    return names;
}

GameObject& PopupLayouts::BuildSuccessWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "SuccessWindow");
    window->AddComponent<engine::ugui::CanvasGroup>();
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
    return *window;
}

GameObject& PopupLayouts::BuildDailyChallengeSuccessWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "DailyChallengeSuccessWindow");
    Column(*panel,
           {{"trRewardCoin", Kind::Transform},
            {"txtRewardCoin", Kind::Text},
            {"trRewardFlower", Kind::Transform},
            {"txtRewardFlower", Kind::Text},
            {"btnWatchVideo", Kind::Button},
            {"btnHome", Kind::Button}},
           PanelSize.x - 100);
    return *window;
}

GameObject& PopupLayouts::BuildFailedWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "FailedWindow");
    panel->AddComponent<engine::ugui::CanvasGroup>();
    panel->SetName("popupGroup");
    Column(*panel, {{"txt", Kind::Text}, {"btnRetry", Kind::Button}, {"btnGiveUp", Kind::Button}}, PanelSize.x - 100);
    GameObject& fadeOut = Centred(*window, "fadeOutGroup", {PanelSize.x, 120}, {0, -PanelSize.y / 2 - 80}).gameObject();
    Fill(fadeOut, {"fadeOutGroup", Kind::Group});
    return *window;
}

GameObject& PopupLayouts::BuildTimeOutWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "TimeOutWindow");
    Column(*panel, {{"btnRetry", Kind::Button}, {"btnGiveUp", Kind::Button}}, PanelSize.x - 100);
    return *window;
}

GameObject& PopupLayouts::BuildLostStrengthWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "LostStrengthWindow");
    window->AddComponent<engine::ugui::CanvasGroup>();
    Column(*panel,
           {{"btnClose", Kind::Button}, {"btnCloseAll", Kind::Button}, {"btnHome", Kind::Button},
            {"btnRestart", Kind::Button}},
           PanelSize.x - 100);
    // Covers the window while it fades out, so no press lands on it then.
    GameObject& mask = GameObject::CreateWithRectTransform("gaTouchMask", &window->transform());
    RectTransform& maskRect = Rect(mask);
    maskRect.SetAnchorMin({0, 0});
    maskRect.SetAnchorMax({1, 1});
    maskRect.SetSizeDelta({0, 0});
    mask.AddComponent<engine::ugui::Image>().SetColor({0, 0, 0, 0});
    mask.SetActive(false);
    return *window;
}

GameObject& PopupLayouts::BuildOpenLevelBoxWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "OpenLevelBoxWindow");
    for (int n = 1; n <= 3; ++n) {
        const std::string group = "gaReward" + std::to_string(n);
        RewardGroup(*panel, group, n, "imgReward" + std::to_string(n) + "Icons", "",
                    "txtReward" + std::to_string(n) + "Counts", 300 - 240 * static_cast<float>(n - 1));
    }
    Fill(Centred(*panel, "btnClaim", {300, 90}, {0, -480}).gameObject(), {"Claim", Kind::Button});
    return *window;
}

GameObject& PopupLayouts::BuildOpenJourneyBoxWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "OpenJourneyBoxWindow");
    for (int n = 1; n <= 3; ++n) {
        const std::string group = "gaReward" + std::to_string(n);
        RewardGroup(*panel, group, n, "imgReward" + std::to_string(n) + "Icons",
                    "imgReward" + std::to_string(n) + "Bgs", "txtReward" + std::to_string(n) + "Counts",
                    300 - 240 * static_cast<float>(n - 1));
    }
    Fill(Centred(*panel, "btnClaim", {300, 90}, {0, -480}).gameObject(), {"Claim", Kind::Button});
    return *window;
}

GameObject& PopupLayouts::BuildRateUsWindow(engine::core::Transform& windows) {
    auto [window, panel] = Window(windows, "RateUsWindow");
    Column(*panel, {{"btnLikeIt", Kind::Button}, {"btnClose", Kind::Button}, {"btnClose1", Kind::Button}},
           PanelSize.x - 100);
    return *window;
}
