#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/toolkit/ChildDescription.h"
#include "engine/toolkit/Component.h"
#include "engine/toolkit/DescriptionKinds.h"

namespace engine::toolkit {

class Controller;
class ScrollPane;

// A component whose children are items laid out in a row, a column or a flow, shown and hit only
// inside its view (its box), scrolled by its pane when it has one. Items come from a pool per address
// and go back to it, keeping their bindings, so a list refilled on every open builds nothing new.
// A click on an item sets selectedIndex (single selection) before onItemClick runs, with the list as
// sender and the item as data; a selection controller, when set, follows the selection and leads it.
class List final : public Component {
public:
    List();
    ~List() override;

    // An address; "" for none.
    const std::string& defaultItem() const { return defaultUrl; }
    void SetDefaultItem(std::string url) { defaultUrl = std::move(url); }

    ListLayout layout() const { return arrangement; }
    void SetLayout(ListLayout value);
    float lineGap() const { return lineSpacing; }
    void SetLineGap(float value);
    float columnGap() const { return columnSpacing; }
    void SetColumnGap(float value);

    int numItems() const { return numChildren(); }
    // An object of the address (empty: the default item) from the pool, or built through the factory;
    // null, with a warning, when the address names no item.
    std::unique_ptr<Element> TakeFromPool(std::string_view url = {});
    // The same, added as the last item.
    Element* AddItemFromPool(std::string_view url = {});
    // The item goes back to the pool of its address; an object not built from one is disposed.
    void ReturnToPool(std::unique_ptr<Element> item);
    void RemoveChildToPool(Element& item);
    void ReturnAllToPool();
    // Objects waiting in the pool of an address.
    int PoolCount(std::string_view url) const;

    // -1 for none.
    int selectedIndex() const { return selected; }
    // Out of range (other than -1) is logged and changes nothing.
    void SetSelectedIndex(int index);
    void ClearSelection() { SetSelectedIndex(-1); }
    SelectionMode selectionMode() const { return selection; }
    void SetSelectionMode(SelectionMode value) { selection = value; }
    Controller* selectionController() const { return selectionControl.Get(); }
    void SetSelectionController(Controller* controller);

    // Null for a list that does not scroll.
    ScrollPane* scrollPane() const { return pane.get(); }
    void SetScroll(ScrollDirection direction, float decelerationRate = 0.967f);
    core::Vector2 contentSize() const { return content; }

    EventListener onItemClick;

    // Lays the items out again; adding, removing or resizing items does it at once.
    void Refresh();

    void ApplySettings(const ListSettings& settings, const std::string& defaultItemUrl);

protected:
    core::Vector2 ContentOffset() const override;
    void OnChildrenChanged() override { Refresh(); }
    void OnSizeChanged(core::Vector2 previous) override;
    void OnClick(EventContext& context) override;
    void OnDispose() override;
    void VisitHeld(const std::function<void(Element&)>& visit) override;
    bool Tick() override;

private:
    friend class ScrollPane;

    void ShowSelection();
    void StartTicking() { Element::StartTicking(); }

    std::string defaultUrl;
    ListLayout arrangement = ListLayout::Column;
    float lineSpacing = 0;
    float columnSpacing = 0;
    int selected = -1;
    SelectionMode selection = SelectionMode::Single;
    core::Ref<Controller> selectionControl;
    bool following = false;
    std::unique_ptr<ScrollPane> pane;
    core::Vector2 content;
    std::map<std::string, std::vector<std::unique_ptr<Element>>, std::less<>> pool;
};

}  // namespace engine::toolkit
