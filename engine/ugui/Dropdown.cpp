/*
 * Keeps a list of options with a chosen index, and builds the open list from plain game objects
 * when it is shown. Show makes a blocker stretched over the root canvas and a panel with one
 * button per option. Clicks come back through listeners: an item calls Pick, which sets the value
 * and hides the list, and the blocker calls Hide. The refs to list and blocker are the open state:
 * Show does nothing while the list ref is live, and Hide clears both. Changes to the options or
 * the caption go through RefreshShownValue.
 */
#include "engine/ugui/Dropdown.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/Canvas.h"
#include "engine/ugui/Image.h"

namespace engine::ugui {

namespace {

void Stretch(core::RectTransform& rect) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

core::RectTransform& RectOf(core::GameObject& object) { return static_cast<core::RectTransform&>(object.transform()); }

// The search starts at the object itself, and a disabled or inactive canvas is passed over in
// favour of one higher up.
const Canvas* CanvasAbove(const core::GameObject& object) {
    for (const core::Transform* at = &object.transform(); at; at = at->parent())
        for (const Canvas* canvas : at->gameObject().GetComponents<Canvas>())
            if (canvas->isActiveAndEnabled()) return canvas;
    return nullptr;
}

}  // namespace

Dropdown::Dropdown() = default;

Dropdown::~Dropdown() = default;

void Dropdown::SetOptions(std::vector<OptionData> value) {
    optionList = std::move(value);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) optionList.push_back({text, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    optionList.insert(optionList.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    optionList.clear();
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* text) {
    caption = text;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* text = caption.Get();
    if (!text) return;
    // The index can lie outside the options after they were replaced or cleared, since those calls
    // leave it alone.
    const bool inRange = chosen >= 0 && chosen < static_cast<int>(optionList.size());
    text->SetText(inRange ? optionList[static_cast<std::size_t>(chosen)].text : std::string());
}

void Dropdown::Set(int value, bool notify) {
    const int last = static_cast<int>(optionList.size()) - 1;
    // With 3 options a value of 7 becomes 2; with none, last is -1, an invalid upper bound for
    // clamp, so 0 is taken directly.
    const int clamped = last < 0 ? 0 : std::clamp(value, 0, last);
    const bool change = clamped != chosen;
    chosen = clamped;
    RefreshShownValue();
    // Sent after the index and caption are updated, so listeners read the new value.
    if (change && notify) changed.Invoke(chosen);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Show();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || optionList.empty()) return;
    const Canvas* canvas = CanvasAbove(gameObject());
    if (!canvas) {
        core::Log::Error("Dropdown: '" + name() + "' is not under a canvas; its list cannot open");
        return;
    }
    auto& self = static_cast<core::RectTransform&>(transform());
    const float height = style.itemHeight > 0 ? style.itemHeight : self.rect().height;
    const float listHeight = height * static_cast<float>(optionList.size());

    core::GameObject& shield = core::GameObject::CreateWithRectTransform("Blocker", &canvas->rootCanvas().transform());
    Stretch(RectOf(shield));
    auto& shieldCanvas = shield.AddComponent<Canvas>();
    shieldCanvas.SetOverrideSorting(true);
    shieldCanvas.SetSortingOrder(BlockerSortingOrder);
    shield.AddComponent<Image>().SetColor(core::Color::Clear());
    // The listener holds a ref, not a bare pointer, so a click after the dropdown is gone does
    // nothing.
    core::Ref<Dropdown> owner(this);
    shield.AddComponent<Button>().onClick().AddListener([owner] {
        if (Dropdown* dropdown = owner.Get()) dropdown->Hide();
    });
    blocker = shield;

    core::GameObject& panel = core::GameObject::CreateWithRectTransform("Dropdown List", &transform());
    core::RectTransform& panelRect = RectOf(panel);
    // Below the control, unless that leaves the root canvas; then above it.
    core::Vector3 corners[4];
    self.GetWorldCorners(corners);
    const core::Transform& root = canvas->rootCanvas().transform();
    // Converted so that it can be compared with the root's rect, which is in local space.
    const float bottom = root.InverseTransformPoint(corners[0]).y;
    const float canvasBottom = static_cast<const core::RectTransform&>(root).rect().y;
    // With the canvas bottom at -960, a control bottom at -800 and four items of 60, the list
    // would reach -1040, so it opens above.
    const bool below = bottom - listHeight >= canvasBottom;
    // Opening below joins the panel's top edge (pivot y 1) to the control's bottom (anchor y 0);
    // opening above joins bottom to top.
    panelRect.SetAnchorMin({0, below ? 0.0f : 1.0f});
    panelRect.SetAnchorMax({1, below ? 0.0f : 1.0f});
    panelRect.SetPivot({0.5f, below ? 1.0f : 0.0f});
    panelRect.SetAnchoredPosition({0, 0});
    panelRect.SetSizeDelta({0, listHeight});
    auto& panelCanvas = panel.AddComponent<Canvas>();
    panelCanvas.SetOverrideSorting(true);
    panelCanvas.SetSortingOrder(ListSortingOrder);
    panel.AddComponent<Image>().SetColor(style.background);
    for (int i = 0; i < static_cast<int>(optionList.size()); ++i) MakeItem(panel, i, height);
    list = panel;
}

core::GameObject& Dropdown::MakeItem(core::GameObject& parent, int index, float height) {
    const OptionData& option = optionList[static_cast<std::size_t>(index)];
    core::GameObject& item = core::GameObject::CreateWithRectTransform(
        "Item " + std::to_string(index) + ": " + option.text, &parent.transform());
    core::RectTransform& rect = RectOf(item);
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    // Offsets run down from the panel's top: at height 60, item 2 starts at -120.
    rect.SetAnchoredPosition({0, -height * static_cast<float>(index)});
    rect.SetSizeDelta({0, height});
    auto& background = item.AddComponent<Image>();
    background.SetColor(index == chosen ? style.chosenItem : style.item);
    if (option.image.GetTexture()) background.SetSprite(option.image);
    auto& button = item.AddComponent<Button>();
    button.SetTargetGraphic(&background);
    core::Ref<Dropdown> owner(this);
    button.onClick().AddListener([owner, index] {
        if (Dropdown* dropdown = owner.Get()) dropdown->Pick(index);
    });

    core::GameObject& labelObject = core::GameObject::CreateWithRectTransform("Item Label", &item.transform());
    core::RectTransform& labelRect = RectOf(labelObject);
    Stretch(labelRect);
    labelRect.SetOffsetMin({style.textPadding, 0});
    labelRect.SetOffsetMax({-style.textPadding, 0});
    auto& label = labelObject.AddComponent<Text>();
    label.SetText(option.text);
    label.SetColor(style.text);
    label.SetAlignment(TextAnchor::MiddleLeft);
    label.SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
    // Keeps the label out of raycasts, so presses hit the item's own image.
    label.SetRaycastTarget(false);
    if (const Text* shown = caption.Get()) {
        label.SetFont(shown->font());
        label.SetFontSize(shown->fontSize());
    }
    return item;
}

void Dropdown::Pick(int index) {
    // Listeners of the change run here while the list is still open.
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    for (core::Ref<core::GameObject>* part : {&list, &blocker}) {
        if (core::GameObject* object = part->Get()) {
            // Gone from drawing and presses now; freed at the end of the frame.
            object->SetActive(false);
            core::Object::Destroy(object);
        }
        // Clearing the refs makes IsExpanded false at once, so Show can build a new list before
        // the old objects are freed.
        part->Reset();
    }
}

}  // namespace engine::ugui
