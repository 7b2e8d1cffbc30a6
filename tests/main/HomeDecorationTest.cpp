/*
 * Writes room lists as JSON text into the player settings, has the decoration manager load them,
 * and checks the rooms it then owns, the text it stores back, the furniture coins and the screens
 * it drives. The text goes in first and InitData is called after it, since that call turns the
 * setting into ownerGroups. RoomText and Range build the records, while the fixture stores them
 * and can swap the group table for a smaller one. Looping tests keep one manager for all their
 * cases, so a pass sets again whatever the pass before it may have changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ConfigTable.h"
#include "data/JsonRecord.h"
#include "engine/toolkit/Button.h"
#include "meta/PlaceUI_UIView.h"
#include "tests/main/MainFixture.h"

namespace {

using engine::core::LogLevel;

// A room's record as stored: its ids and every position at one variant.
std::string RoomText(int groupId, int sortId, const std::vector<int>& positions, int colorIdx) {
    // Tests compare stored text with this string character by character, so key order and the lack
    // of spaces must match the manager's own output. RoomText(3, 2, {301}, 1) gives
    // {"groupId":3,"sortId":2,"colorInfos":[{"id":301,"colorIdx":1}]}.
    std::string text = "{\"groupId\":" + std::to_string(groupId) + ",\"sortId\":" + std::to_string(sortId) +
                       ",\"colorInfos\":[";
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) text += ",";
        text += "{\"id\":" + std::to_string(positions[i]) + ",\"colorIdx\":" + std::to_string(colorIdx) + "}";
    }
    return text + "]}";
}

// Both ends are included, so Range(101, 110) gives ten ids; a last below first gives an empty
// list.
std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// Room 14 holds positions 1401 to 1412 and has sort 1; room 3 (301-312) sort 2; room 1 (101-110) sort 3.
const std::vector<int> room14 = Range(1401, 1412);
const std::vector<int> room3 = Range(301, 312);
const std::vector<int> room1 = Range(101, 110);

class Decoration : public main_test::MainTest {
protected:
    void StoreRooms(const std::string& text) { settings->SaveSetting(PlayerSettingEnum::Deacrations, text); }
    // The new rows count from the next InitData, so call this before it. A failed assertion leaves
    // only this helper, and the test itself goes on.
    void UseGroups(std::vector<XlsxInfo::DecorationGroupConfig> rows) {
        std::string error;
        auto table = ConfigTable<XlsxInfo::DecorationGroupConfig>::FromRows(std::move(rows), error);
        ASSERT_TRUE(table) << error;
        config->decorationGroupConfigDic =
            std::make_unique<ConfigTable<XlsxInfo::DecorationGroupConfig>>(std::move(*table));
    }
};

TEST_F(Decoration, AFirstStartStoresTheUndecoratedRoomOfSortOne) {
    const std::string expected = "[" + RoomText(14, 1, room14, 0) + "]";
    // None of these texts yields a room, and all three must end in the same stored list: the room
    // of sort 1 with its twelve positions at variant 0.
    for (const std::string stored : {"", "[]", "{not json"}) {
        StoreRooms(stored);
        decoration->InitData();
        EXPECT_EQ(Stored(PlayerSettingEnum::Deacrations), expected) << "stored: " << stored;
        ASSERT_NE(decoration->curGroup(), nullptr);
        EXPECT_EQ(decoration->curGroup()->groupId, 14);
        // Still one room on the second and third pass, so InitData starts its list afresh instead
        // of adding to it.
        EXPECT_EQ(decoration->ownerGroups.size(), 1u);
    }
}

TEST_F(Decoration, AValidStateIsReadAndNotStoredAgain) {
    // Spaces the writer would not make show that nothing rewrote it.
    const std::string stored = "[ " + RoomText(14, 1, room14, 2) + ", " + RoomText(3, 2, room3, 0) + " ]";
    StoreRooms(stored);
    decoration->InitData();
    EXPECT_EQ(Stored(PlayerSettingEnum::Deacrations), stored);
    ASSERT_EQ(decoration->ownerGroups.size(), 2u);
    EXPECT_EQ(decoration->ownerGroups[0].colorInfos[0].colorIdx, 2);
    // Of two owned rooms the second is current; its positions are all still at 0.
    EXPECT_EQ(decoration->curGroup()->groupId, 3);
}

// A record that disagrees with the table makes the whole list be built again from the rooms of
// sort 1 to n, where n is the stored count. Rooms before the last come back at variant 1 and the
// last at 0, and what was spent on the last one returns as coins.
TEST_F(Decoration, AStaleStateIsRebuiltWithTheSameRoomCountAndTheLastRoomRefunded) {
    struct Case {
        const char* name;
        std::string stored;
        std::vector<int> groups;
        // Two coins for each decorated position of the last stored room, whatever its variant:
        // four positions at 3 give 8, two at 1 give 4, none gives 0.
        int refund;
    };
    // Without position 110 the record holds nine of the room's ten positions, which is enough to
    // make it stale.
    std::vector<int> lostOne = room1;
    lostOne.pop_back();
    // Four decorated positions of the lost room's record.
    std::string lastRoom = RoomText(1, 3, lostOne, 0);
    for (int i = 0; i < 4; ++i) {
        // The id is part of the searched text so that the change lands on this position and not on
        // the first one at 0.
        const std::string from = "\"id\":" + std::to_string(room1[i]) + ",\"colorIdx\":0";
        lastRoom.replace(lastRoom.find(from), from.size(), "\"id\":" + std::to_string(room1[i]) + ",\"colorIdx\":3");
    }
    // The last case still has twelve positions, but 1401 is absent and 1413 is foreign to the
    // room, so comparing counts alone would not notice it.
    const std::vector<Case> cases = {
        {"the third room lost a position",
         "[" + RoomText(14, 1, room14, 1) + "," + RoomText(3, 2, room3, 1) + "," + lastRoom + "]", {14, 3, 1}, 8},
        {"a room the table does not hold", "[" + RoomText(999, 1, {1, 2}, 1) + "]", {14}, 4},
        {"a sort that changed", "[" + RoomText(14, 2, room14, 0) + "]", {14}, 0},
        {"a position of another room", "[" + RoomText(14, 1, Range(1402, 1413), 0) + "]", {14}, 0},
    };
    for (const Case& c : cases) {
        // A known balance of 20 makes the refund readable, and the 5 pending coins show that a
        // rebuild clears them.
        settings->SaveSetting(PlayerSettingEnum::FurnitureCoins, 20);
        player->FurnitureCoinInfo.effectCount = 5;
        StoreRooms(c.stored);
        decoration->InitData();
        ASSERT_EQ(decoration->ownerGroups.size(), c.groups.size()) << c.name;
        for (std::size_t k = 0; k < c.groups.size(); ++k) {
            const DecorationGroups& room = decoration->ownerGroups[k];
            EXPECT_EQ(room.groupId, c.groups[k]) << c.name;
            EXPECT_EQ(room.sortId, static_cast<int>(k) + 1) << c.name;
            // With three rooms, k of 0 and 1 expect variant 1 and k of 2 expects 0; a single room
            // is also the last one, so it expects 0.
            const int variant = k + 1 < c.groups.size() ? 1 : 0;
            for (const DecorateColorInfo& info : room.colorInfos) EXPECT_EQ(info.colorIdx, variant) << c.name;
        }
        EXPECT_EQ(player->FurnitureCoinInfo.FCoinsNum(), 20 + c.refund) << c.name;
        EXPECT_EQ(player->FurnitureCoinInfo.effectCount, 0) << c.name;
        // The rebuilt list must reach the settings too, or the next start would rebuild and refund
        // again.
        EXPECT_EQ(Stored(PlayerSettingEnum::Deacrations), JsonRecord::ToText(decoration->ownerGroups)) << c.name;
    }
}

TEST_F(Decoration, WithoutTheRowsOfTheNeededSortsDecorationStaysIdleAndNothingIsStored) {
    struct Case {
        const char* name;
        std::vector<XlsxInfo::DecorationGroupConfig> rows;
        std::string stored;
    };
    // In the second case room 14 agrees with the table, yet two rooms are needed and no row has
    // sort 2, so nothing is kept, not even room 14.
    const std::vector<Case> cases = {
        {"no room of sort 1 at a first start", {{3, 2, {301}, "room_3"}}, ""},
        {"no room of sort 2 for a rebuild of two rooms",
         {{14, 1, {1401}, "room_14"}, {3, 3, {301}, "room_3"}},
         "[" + RoomText(14, 1, {1401}, 1) + "," + RoomText(3, 2, {301}, 1) + "]"},
    };
    for (const Case& c : cases) {
        UseGroups(c.rows);
        settings->SaveSetting(PlayerSettingEnum::FurnitureCoins, 20);
        StoreRooms(c.stored);
        // The log keeps its lines from case to case, so the check is for one more than before.
        const int errors = LogCount(LogLevel::Error, "decoration is idle");
        decoration->InitData();
        EXPECT_EQ(LogCount(LogLevel::Error, "decoration is idle"), errors + 1) << c.name;
        EXPECT_TRUE(decoration->ownerGroups.empty()) << c.name;
        EXPECT_EQ(decoration->curGroup(), nullptr) << c.name;
        EXPECT_EQ(Stored(PlayerSettingEnum::Deacrations), c.stored) << c.name;
        // The second case has a decorated position in its last room, but without a rebuild there
        // is no refund.
        EXPECT_EQ(player->FurnitureCoinInfo.FCoinsNum(), 20) << c.name;
    }
}

TEST_F(Decoration, ReplaceDataPutsTheRoomInPlaceAndStoresEvenWithoutAMatch) {
    StoreRooms("[" + RoomText(14, 1, room14, 1) + "," + RoomText(3, 2, room3, 0) + "]");
    decoration->InitData();
    // This is a copy; the list changes only when ReplaceData puts it back.
    DecorationGroups recoloured = decoration->ownerGroups[0];
    recoloured.colorInfos[0].colorIdx = 3;
    decoration->ReplaceData(recoloured);
    EXPECT_EQ(decoration->ownerGroups[0].colorInfos[0].colorIdx, 3);
    EXPECT_EQ(decoration->ownerGroups.size(), 2u);

    // Spaces show whether the list was stored again.
    StoreRooms(" " + JsonRecord::ToText(decoration->ownerGroups));
    DecorationGroups stranger;
    stranger.groupId = 77;
    decoration->ReplaceData(stranger);
    EXPECT_EQ(Stored(PlayerSettingEnum::Deacrations), JsonRecord::ToText(decoration->ownerGroups));
    EXPECT_EQ(decoration->ownerGroups.size(), 2u);
}

TEST_F(Decoration, AllFinishNeedsEveryRowOwnedAndTheFinishStored) {
    decoration->InitData();
    decoration->SetAllFinish(true);
    // The stored finish is not enough while the table has rooms the player does not own.
    EXPECT_FALSE(decoration->AllFinish());
    UseGroups({{14, 1, {1401}, "room_14"}});
    StoreRooms("[" + RoomText(14, 1, {1401}, 1) + "]");
    decoration->InitData();
    // SetAllFinish is not called again, so the finish must have outlasted the second InitData.
    EXPECT_TRUE(decoration->AllFinish());
    decoration->SetAllFinish(false);
    EXPECT_FALSE(decoration->AllFinish());
}

TEST_F(Decoration, InitDecorationOpensThePlacingScreenAndShowsTheAlbumButtonFromTwoRooms) {
    struct Case {
        std::string stored;
        bool albumShows;
    };
    const std::vector<Case> cases = {
        {"", false},
        {"[" + RoomText(14, 1, room14, 1) + "," + RoomText(3, 2, room3, 0) + "]", true},
    };
    for (const Case& c : cases) {
        StoreRooms(c.stored);
        decoration->InitData();
        GameMain::MainUI_UIView* view = ReopenMain();
        ASSERT_NE(view, nullptr);
        // Any id other than 0 will do here; it shows that InitDecoration clears the selection.
        decoration->curPlaceItemId = 1401;
        decoration->InitDecoration();
        auto* place = manager->GetShowingUI<GameMain::PlaceUI_UIView>();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(decoration->placeUI.Get(), place->GetPlaceUI());
        EXPECT_EQ(decoration->curPlaceItemId, 0);
        EXPECT_EQ(Root(*view).m_PlacePageCom->m_CollectBtn->visible(), c.albumShows) << c.stored;
    }
}

TEST_F(Decoration, TheFinishButtonShowsOnceTheCurrentRoomIsComplete) {
    StoreRooms("[" + RoomText(14, 1, room14, 2) + "]");
    decoration->InitData();
    ASSERT_NE(OpenMain(), nullptr);
    decoration->InitDecoration();
    ASSERT_TRUE(decoration->placeUI);
    auto& finish = *decoration->placeUI->m_finish;
    // The other eleven positions stay at variant 2, so a single undecorated one is enough to hold
    // the button back.
    decoration->curGroup()->colorInfos.back().colorIdx = 0;
    decoration->CheckForFinish();
    EXPECT_EQ(finish.selectedIndex(), 0);
    decoration->curGroup()->colorInfos.back().colorIdx = 1;
    decoration->CheckForFinish();
    EXPECT_EQ(finish.selectedIndex(), 1);
}

}  // namespace
