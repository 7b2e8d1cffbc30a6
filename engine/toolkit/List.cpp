/*
 * Places its children one after another and tracks which one is selected. Changes to the children,
 * size, gaps or layout end in Refresh, which positions the items, measures the content and tells
 * the pane. Items come from a stack per address, or from the object factory when that stack is
 * empty. A new selection goes through SetSelectedIndex, whether a click, a caller or the selection
 * controller starts it, and the following flag stops list and controller from calling each other
 * in a loop.
 */
#include "engine/toolkit/List.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/ObjectFactory.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/ScrollPane.h"

namespace engine::toolkit {

List::List() {
    SetClip(true);
    SetOpaque(true);
}

List::~List() = default;

void List::SetLayout(ListLayout value) {
    arrangement = value;
    Refresh();
}

void List::SetLineGap(float value) {
    lineSpacing = value;
    Refresh();
}

void List::SetColumnGap(float value) {
    columnSpacing = value;
    Refresh();
}

void List::SetScroll(ScrollDirection direction, float decelerationRate) {
    if (direction == ScrollDirection::None) {
        pane.reset();
        return;
    }
    pane = std::make_unique<ScrollPane>(*this, direction, decelerationRate);
    Refresh();
}

void List::ApplySettings(const ListSettings& settings, const std::string& defaultItemUrl) {
    defaultUrl = defaultItemUrl;
    arrangement = settings.layout;
    lineSpacing = settings.lineGap;
    columnSpacing = settings.columnGap;
    selection = settings.selectionMode;
    SetScroll(settings.scroll, settings.decelerationRate);
    // SetScroll returns before laying out when the direction is None, so the new layout and gaps
    // need this call.
    Refresh();
}

std::unique_ptr<Element> List::TakeFromPool(std::string_view url) {
    const std::string address(url.empty() ? std::string_view(defaultUrl) : url);
    // The item returned last is reused first. An address whose stack has run out stays in the map,
    // hence the check for empty.
    if (auto found = pool.find(address); found != pool.end() && !found->second.empty()) {
        std::unique_ptr<Element> item = std::move(found->second.back());
        found->second.pop_back();
        return item;
    }
    const auto item = Package::FindItem(address);
    if (!item) {
        core::Log::Warning("toolkit: list \"" + name() + "\": no package item at \"" + address + "\"");
        return nullptr;
    }
    return ObjectFactory::Build(*item->package, *item->item);
}

Element* List::AddItemFromPool(std::string_view url) {
    std::unique_ptr<Element> item = TakeFromPool(url);
    return item ? &AddChild(std::move(item)) : nullptr;
}

void List::ReturnToPool(std::unique_ptr<Element> item) {
    if (!item) return;
    if (item->resourceUrl().empty()) {
        Discard(std::move(item));
        return;
    }
    // A pooled button would otherwise come back still looking selected in a list that has not
    // selected it.
    if (Button* button = dynamic_cast<Button*>(item.get())) button->SetSelected(false);
    const std::string address = item->resourceUrl();
    pool[address].push_back(std::move(item));
}

void List::RemoveChildToPool(Element& item) { ReturnToPool(RemoveChild(item)); }

// Removes from the end, so no remaining item changes its index on the way.
void List::ReturnAllToPool() {
    while (numChildren() > 0) RemoveChildToPool(GetChildAt(numChildren() - 1));
    selected = -1;
}

int List::PoolCount(std::string_view url) const {
    const auto found = pool.find(url);
    return found == pool.end() ? 0 : static_cast<int>(found->second.size());
}

void List::SetSelectedIndex(int index) {
    if (index < -1 || index >= numItems()) {
        core::Log::Warning("toolkit: list \"" + name() + "\" has no item " + std::to_string(index) +
                           "; the selection stays");
        return;
    }
    selected = index;
    ShowSelection();
    Controller* controller = selectionControl.Get();
    // A controller with fewer pages than the list has items keeps its page: with 3 pages, index 2
    // is passed on and index 4 is not. While following is set, a change is already passing between
    // the two and is not sent back.
    if (controller && !following && index >= 0 && index < controller->pageCount()) {
        following = true;
        controller->SetSelectedIndex(index);
        following = false;
    }
}

void List::ShowSelection() {
    for (int i = 0; i < numItems(); ++i)
        if (auto* button = dynamic_cast<Button*>(&GetChildAt(i))) button->SetSelected(i == selected);
}

void List::SetSelectionController(Controller* controller) {
    if (Controller* old = selectionControl.Get()) old->onChanged.Remove("list:" + name());
    selectionControl = controller;
    if (!controller) return;
    const core::Ref<List> self(this);
    controller->onChanged.Add("list:" + name(), [self](EventContext& context) {
        List* list = self.Get();
        const auto* changed = std::any_cast<Controller*>(&context.data);
        if (!list || list->following || !changed) return;
        const int page = (*changed)->selectedIndex();
        // A page without an item leaves the selection as it is, without the warning
        // SetSelectedIndex would log.
        if (page >= list->numItems()) return;
        list->following = true;
        list->SetSelectedIndex(page);
        list->following = false;
    });
}

void List::Refresh() {
    core::Vector2 cursor, extent;
    float lineSize = 0;
    for (int i = 0; i < numChildren(); ++i) {
        Element& item = GetChildAt(i);
        const core::Vector2 size = item.size();
        core::Vector2 slot;
        switch (arrangement) {
            case ListLayout::Row:
                slot = {cursor.x, 0};
                cursor.x += size.x + columnSpacing;
                break;
            case ListLayout::Column:
                slot = {0, cursor.y};
                cursor.y += size.y + lineSpacing;
                break;
            case ListLayout::FlowHorizontal:
                // Wraps when the item would cross the right edge, except at the start of a line,
                // so an item wider than the list still gets a place. With width 100, items 40 wide
                // and a gap of 10, the first two slots are at 0 and 50; the third would end at 140
                // and starts the next line.
                if (cursor.x > 0 && cursor.x + size.x > width()) {
                    cursor = {0, cursor.y + lineSize + lineSpacing};
                    lineSize = 0;
                }
                slot = cursor;
                cursor.x += size.x + columnSpacing;
                lineSize = std::max(lineSize, size.y);
                break;
            case ListLayout::FlowVertical:
                // The same wrap turned on its side: lineSize is now the widest item of the current
                // column.
                if (cursor.y > 0 && cursor.y + size.y > height()) {
                    cursor = {cursor.x + lineSize + columnSpacing, 0};
                    lineSize = 0;
                }
                slot = cursor;
                cursor.y += size.y + lineSpacing;
                lineSize = std::max(lineSize, size.x);
                break;
        }
        // A slot is a top-left corner, but an item with its pivot as anchor is positioned by its
        // pivot: 40 wide with pivot 0.5 in a slot at 50, it gets x 70.
        const core::Vector2 anchor =
            item.pivotAsAnchor() ? core::Vector2{item.pivot().x * size.x, item.pivot().y * size.y} : core::Vector2{};
        item.SetPosition(slot + anchor);
        // Measured from the slots, so the gap after the last item does not count.
        extent = {std::max(extent.x, slot.x + size.x), std::max(extent.y, slot.y + size.y)};
    }
    content = extent;
    if (selected >= numItems()) selected = -1;
    if (pane) pane->OnContentChanged();
}

void List::OnSizeChanged(core::Vector2 previous) {
    Component::OnSizeChanged(previous);
    Refresh();
}

core::Vector2 List::ContentOffset() const { return pane ? core::Vector2{pane->posX(), pane->posY()} : core::Vector2{}; }

void List::OnClick(EventContext& context) {
    // The initiator may lie deep inside an item, so the walk goes up to the list's direct child. A
    // click that began on the list itself runs out of containers and is ignored.
    Element* item = context.initiator;
    while (item && item->container() != this) item = item->container();
    if (!item) return;
    const int index = GetChildIndex(*item);
    if (selection == SelectionMode::Single) SetSelectedIndex(index);
    EventContext itemContext;
    itemContext.sender = this;
    itemContext.initiator = context.initiator;
    itemContext.data = item;
    itemContext.position = context.position;
    itemContext.pointerId = context.pointerId;
    onItemClick.Call(itemContext);
}

void List::OnDispose() {
    Component::OnDispose();
    if (Controller* controller = selectionControl.Get()) controller->onChanged.Remove("list:" + name());
}

// Pooled items are not children, so the visit has to reach them separately.
void List::VisitHeld(const std::function<void(Element&)>& visit) {
    Component::VisitHeld(visit);
    for (auto& [address, items] : pool)
        for (auto& item : items) visit(*item);
}

bool List::Tick() { return pane && pane->Tick(); }

}  // namespace engine::toolkit
