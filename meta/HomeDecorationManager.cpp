/*
 * Keeps the list of owned rooms in step with the room table and the player's settings, and opens
 * the screen where the current room is decorated. InitData has to run first: it takes over the
 * stored list, makes a first one or rebuilds one that no longer fits, then has the current room's
 * package synced. The last entry of ownerGroups is the current room, so the order of the list
 * carries meaning for curGroup, CheckForFinish and OnPackage. With an empty list curGroup gives
 * null and the other two return without effect. Changes reach the settings through SaveData, which
 * writes the whole list.
 */
#include "meta/HomeDecorationManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/AssetBundleManager.h"
#include "app/UIManager.h"
#include "data/ConfigManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/toolkit/ColorFilter.h"
#include "engine/toolkit/Controller.h"
#include "meta/MainUI_UIView.h"
#include "meta/PlaceUI_UIView.h"
#include "ui_bindings/GamePackage.h"

using engine::core::Log;
using engine::framework::ComponentRegistry;

namespace {

// Null both when no ConfigManager is registered and when it holds no room table, so callers need
// one test for the two cases.
const ConfigTable<XlsxInfo::DecorationGroupConfig>* GroupTable() {
    const auto* config = ComponentRegistry::GetComponent<ConfigManager>();
    return config ? config->decorationGroupConfigDic.get() : nullptr;
}

// The first row of that sort in the table's order.
const XlsxInfo::DecorationGroupConfig* FirstOfSort(const ConfigTable<XlsxInfo::DecorationGroupConfig>& table,
                                                   int sort) {
    for (const auto& row : table)
        if (row.sort == sort) return &row;
    return nullptr;
}

// Gives every position of the row the same colorIdx, where 0 means not yet decorated. A row with
// positions 4 and 7 and colorIdx 1 becomes the pairs {4, 1} and {7, 1}.
DecorationGroups FromRow(const XlsxInfo::DecorationGroupConfig& row, int colorIdx) {
    DecorationGroups group;
    group.groupId = row.id;
    group.sortId = row.sort;
    for (const int pos : row.pos) group.colorInfos.push_back({pos, colorIdx});
    return group;
}

}  // namespace

HomeDecorationManager::HomeDecorationManager() = default;

HomeDecorationManager::~HomeDecorationManager() = default;

void HomeDecorationManager::InitData() {
    // Cleared before any check, so that each early return below leaves the list empty, also when
    // this runs a second time.
    ownerGroups.clear();
    auto* settings = ComponentRegistry::GetComponent<PlayerSettingComponent>();
    const auto* table = GroupTable();
    // MakeFirstState, IsStale and Rebuild use the table without testing it, so this check must
    // stay ahead of them.
    if (!settings || !table) {
        Log::Error("HomeDecorationManager: no settings or DecorationGroupConfig; decoration is idle");
        return;
    }
    std::optional<std::vector<DecorationGroups>> stored =
        settings->ReadJson<std::vector<DecorationGroups>>(PlayerSettingEnum::Deacrations);
    if (!stored || stored->empty()) {
        if (!MakeFirstState()) return;
    } else {
        // One stale room is enough to rebuild the whole list; rooms that still fit are then
        // replaced as well.
        const bool stale = std::any_of(stored->begin(), stored->end(),
                                       [this](const DecorationGroups& group) { return IsStale(group); });
        if (!stale)
            ownerGroups = std::move(*stored);
        else if (!Rebuild(*stored))
            return;
    }
    // The list holds at least one room here: the first state adds one, and the other two branches
    // start from a stored list that is not empty. That is why curGroup is used without a null
    // test.
    OnPackage(curGroup()->groupId, PackType::Single);
}

bool HomeDecorationManager::MakeFirstState() {
    const XlsxInfo::DecorationGroupConfig* first = FirstOfSort(*GroupTable(), 1);
    if (!first) {
        Log::Error("HomeDecorationManager: DecorationGroupConfig has no room of sort 1; decoration is idle");
        return false;
    }
    // Index 0 leaves all positions of the first room open.
    ownerGroups.push_back(FromRow(*first, 0));
    SaveData();
    return true;
}

// Compares the record with the row by sort, number of positions and ids, but not by their order or
// colours. Stored ids 3, 1, 2 fit a row with positions 1, 2, 3; stored ids 1, 2, 4 do not, because
// 4 is not found.
bool HomeDecorationManager::IsStale(const DecorationGroups& group) const {
    const auto* table = GroupTable();
    // A room the table lost is as stale as one whose positions changed.
    if (!table->Contains(group.groupId)) return true;
    const XlsxInfo::DecorationGroupConfig& row = *table->Find(group.groupId);
    // The size has to be compared too, since the search below only goes from record to row and
    // would miss a position that was added to the row.
    if (group.sortId != row.sort || group.colorInfos.size() != row.pos.size()) return true;
    return std::any_of(group.colorInfos.begin(), group.colorInfos.end(), [&row](const DecorateColorInfo& info) {
        return std::find(row.pos.begin(), row.pos.end(), info.id) == row.pos.end();
    });
}

// Works on a local list, so a missing row leaves ownerGroups as it was. With three stored rooms,
// the last having two of five positions decorated, the result is sorts 1 and 2 finished, sort 3
// open, and a refund of 4 coins. The caller must pass at least one room, because the last one is
// read without a check.
bool HomeDecorationManager::Rebuild(const std::vector<DecorationGroups>& stale) {
    const auto* table = GroupTable();
    const int count = static_cast<int>(stale.size());
    std::vector<DecorationGroups> rebuilt;
    // The table needs a row for each sort from 1 to count; the first gap ends the rebuild.
    for (int sort = 1; sort <= count; ++sort) {
        const XlsxInfo::DecorationGroupConfig* row = FirstOfSort(*table, sort);
        if (!row) {
            Log::Error("HomeDecorationManager: DecorationGroupConfig has no room of sort " + std::to_string(sort) +
                       " to rebuild " + std::to_string(count) + " owned rooms; decoration is idle");
            return false;
        }
        // Every room before the current one counts as finished, in its first variant.
        rebuilt.push_back(FromRow(*row, sort < count ? 1 : 0));
    }
    const auto& last = stale.back().colorInfos;
    // Two coins for each decorated position, counted from the old record, because the rebuilt room
    // has all its choices reset to 0.
    const int refund =
        2 * static_cast<int>(std::count_if(last.begin(), last.end(), [](const DecorateColorInfo& info) {
            return info.colorIdx > 0;
        }));
    ownerGroups = std::move(rebuilt);
    if (auto* player = ComponentRegistry::GetComponent<PlayerDataManager>()) {
        // The main screen's ReadyForShow looks at effectCount when it picks a page, so the count
        // is reset after the coins are added, not before.
        player->FurnitureCoinInfo.AddFCoins(refund);
        // The refund is no gain to fly into the bar.
        player->FurnitureCoinInfo.effectCount = 0;
    } else {
        Log::Error("HomeDecorationManager: no player data; the refund of " + std::to_string(refund) +
                   " furniture coins is lost");
    }
    // Reached without player data as well: the coins are lost then, but the rebuilt rooms are
    // still stored.
    SaveData();
    return true;
}

void HomeDecorationManager::SaveData() {
    auto* settings = ComponentRegistry::GetComponent<PlayerSettingComponent>();
    if (!settings) {
        Log::Error("HomeDecorationManager: no settings; the rooms are not stored");
        return;
    }
    settings->SaveJson(PlayerSettingEnum::Deacrations, ownerGroups);
}

void HomeDecorationManager::ReplaceData(const DecorationGroups& groups) {
    const auto found = std::find_if(ownerGroups.begin(), ownerGroups.end(), [&groups](const DecorationGroups& owned) {
        return owned.groupId == groups.groupId;
    });
    // A group that is not owned is not appended, so the number of rooms stays the same.
    if (found != ownerGroups.end()) *found = groups;
    SaveData();
}

// The pointer leads into the vector. Adding a room or assigning a new list can invalidate it, so
// fetch it again after such a change.
const DecorationGroups* HomeDecorationManager::curGroup() const {
    return ownerGroups.empty() ? nullptr : &ownerGroups.back();
}

DecorationGroups* HomeDecorationManager::curGroup() { return ownerGroups.empty() ? nullptr : &ownerGroups.back(); }

bool HomeDecorationManager::AllFinish() const {
    const auto* table = GroupTable();
    auto* settings = ComponentRegistry::GetComponent<PlayerSettingComponent>();
    if (!table || !settings) return false;
    // The count alone would be true as soon as the last room is reached, while it is still
    // undecorated; the stored flag tells that it was finished.
    return ownerGroups.size() == table->size() && settings->ReadSetting<bool>(PlayerSettingEnum::DeacrationFinished);
}

void HomeDecorationManager::SetAllFinish(bool value) {
    auto* settings = ComponentRegistry::GetComponent<PlayerSettingComponent>();
    if (!settings) {
        Log::Error("HomeDecorationManager: no settings; the finish of the last room is not stored");
        return;
    }
    settings->SaveSetting(PlayerSettingEnum::DeacrationFinished, value);
}

void HomeDecorationManager::CheckForFinish() {
    if (AllFinish()) return;
    const DecorationGroups* group = curGroup();
    if (!group) return;
    // A single position with index 0 keeps the room open. A room without positions has none open
    // and so passes as decorated.
    const bool open = std::any_of(group->colorInfos.begin(), group->colorInfos.end(),
                                  [](const DecorateColorInfo& info) { return info.colorIdx == 0; });
    if (open) return;
    // The placing screen and the main screen are updated independently, so one being absent does
    // not hold back the other.
    if (GamePackage::UI_PlaceUI* place = placeUI.Get(); place && place->m_finish) place->m_finish->SetSelectedIndex(1);
    if (GameMain::MainUI_UIView* main = MainUI_UIView()) main->SetPlaceSelect(true);
}

void HomeDecorationManager::OnPackage(int sortIdx, PackType type) {
    const DecorationGroups* current = curGroup();
    if (!current) return;
    abIdxs.clear();
    // On the last room no row has the next sort, and only the current room is kept.
    if (type == PackType::Next) {
        if (const auto* table = GroupTable())
            if (const auto* next = FirstOfSort(*table, current->sortId + 1)) abIdxs.push_back(next->id);
    } else if (type == PackType::Side) {
        // The window is two sorts to either side, limited to owned rooms: sortIdx 3 keeps owned
        // rooms of sorts 1 to 5.
        for (const DecorationGroups& owned : ownerGroups)
            if (owned.sortId >= sortIdx - 2 && owned.sortId <= sortIdx + 2) abIdxs.push_back(owned.groupId);
    }
    // The current room is kept for all types. The search avoids listing it twice when Side has
    // already added it.
    if (std::find(abIdxs.begin(), abIdxs.end(), current->groupId) == abIdxs.end()) abIdxs.push_back(current->groupId);
    auto* bundles = ComponentRegistry::GetComponent<GameMain::AssetBundleManager>();
    if (!bundles) {
        Log::Error("HomeDecorationManager: no asset bundle manager; the room packages are not synced");
        return;
    }
    bundles->SyncHomeAssets(abIdxs);
}

// The editing state is reset even when the screen could not be opened; placeUI is then empty.
// InitData should have run before, because the album button set at the end depends on the number
// of owned rooms.
void HomeDecorationManager::InitDecoration() {
    auto* manager = ComponentRegistry::GetComponent<GameMain::UIManager>();
    GameMain::PlaceUI_UIView* view = manager ? manager->OpenUI<GameMain::PlaceUI_UIView>() : nullptr;
    if (!manager) Log::Error("HomeDecorationManager: no home-screen manager; the placing screen is not opened");
    placeUI = engine::core::Ref<GamePackage::UI_PlaceUI>(view ? view->GetPlaceUI() : nullptr);
    curBaseGroupId = 0;
    curPlaceItemId = 0;
    filter.clear();
    if (GameMain::MainUI_UIView* main = MainUI_UIView()) main->SetCollectBtnLock();
}

// Looked up on each call and not stored, so callers must test the result every time.
GameMain::MainUI_UIView* HomeDecorationManager::MainUI_UIView() const {
    auto* manager = ComponentRegistry::GetComponent<GameMain::UIManager>();
    return manager ? manager->GetShowingUI<GameMain::MainUI_UIView>() : nullptr;
}
