#pragma once

#include <memory>
#include <vector>

#include "app/HomeDecoration.h"
#include "engine/core/Ref.h"
#include "engine/framework/FrameworkComponent.h"
#include "meta/DecorationGroups.h"
#include "meta/PackType.h"

namespace engine::toolkit {
class ColorFilter;
}
namespace GamePackage {
class UI_PlaceUI;
}
namespace GameMain {
class MainUI_UIView;
}

// Home decoration for the run: the owned rooms, stored as compact JSON under the setting
// Deacrations and checked against the room tables at every home start, and the placing screen of
// the current room. A stored state that no longer fits the tables is rebuilt with the same number
// of rooms and the last room's choices refunded; without the rows a rebuild needs, decoration stays
// idle for the run (no rooms, nothing stored).
class HomeDecorationManager final : public engine::framework::FrameworkComponent, public HomeDecoration {
public:
    HomeDecorationManager();
    ~HomeDecorationManager() override;

    // In the order reached; the last is the current room. Empty only while idle.
    std::vector<DecorationGroups> ownerGroups;

    // The placing screen's root; the group loaded into it (0 none); the position being edited (0 none).
    engine::core::Ref<GamePackage::UI_PlaceUI> placeUI;
    int curBaseGroupId = 0;
    int curPlaceItemId = 0;
    // The colour filters of the edited position's pieces.
    std::vector<std::weak_ptr<engine::toolkit::ColorFilter>> filter;
    // The groups whose room packages stay loaded.
    std::vector<int> abIdxs;

    // Reads, checks and repairs the owned rooms, then keeps the current room's package loaded.
    void InitData() override;
    // Opens the placing screen afresh and tells the main screen how many rooms are owned.
    void InitDecoration() override;

    void SaveData();
    // Puts groups in place of the first owned room of its groupId and stores the list (also when
    // none matched).
    void ReplaceData(const DecorationGroups& groups);
    // The current room; null while idle.
    const DecorationGroups* curGroup() const;
    DecorationGroups* curGroup();
    // True only when every row of the table is owned and the last room was finished.
    bool AllFinish() const;
    void SetAllFinish(bool value);
    // Shows the placing screen's finish button once every position of the current room is decorated.
    void CheckForFinish();
    // Chooses the room packages to keep loaded; sortIdx is read by Side only.
    void OnPackage(int sortIdx, PackType type);

    // Place mode of the room on or off.
    void OnPlace(bool place);
    // Markers of the undecorated positions shown or hidden.
    void SetOperateLableEnable(bool enable);
    // The decoration guide is due.
    bool CheckForGuide() const;
    // Opens the decoration guide when it is due.
    void StartGuide(bool force);

    // The main screen while it shows; else null.
    GameMain::MainUI_UIView* MainUI_UIView() const;

private:
    // The first-start state; false (logged, nothing kept) without a row of sort 1.
    bool MakeFirstState();
    // A room whose record no longer fits its row.
    bool IsStale(const DecorationGroups& group) const;
    // The same number of rooms built from sort 1 up, the last one's choices refunded; false (logged,
    // nothing kept or stored) when a sort has no row.
    bool Rebuild(const std::vector<DecorationGroups>& stale);
};
