/*
 * Checks the content tables against fixed rules and adds faults to the report, going on after each
 * one. Check makes a Checker, which loads the tables into one shared Tables value and then runs
 * the checks whose tables loaded. Some checks read a second table: positions need the rooms and
 * look at the levels, weights look at the journey. Along the way the checks collect the text keys
 * their rows name; the language table is checked last and must have a row for each of them and for
 * each key in CodeKeys.
 */
#include "data/TableRules.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "data/ConfigManager.h"
#include "data/ContentReport.h"
#include "data/LocalizationFormat.h"
#include "data/XlsxInfo/CellWeightInfo.h"
#include "data/XlsxInfo/LanguageInfo.h"
#include "data/XlsxInfo/LevelBoxInfo.h"
#include "data/XlsxInfo/Notification.h"
#include "data/XlsxInfo/SoundInfo.h"
#include "data/XlsxInfo/ThemeConfigInfo.h"
#include "data/XlsxJsonStructureLoader.h"

using namespace XlsxInfo;

namespace {

// The unit of the chest times: the row with id 3 must hold 3 x 86400 = 259200.
constexpr int daySeconds = 86400;

// The rows of every table, each none when it failed to load (reported).
struct Tables {
    std::optional<std::vector<DailyConfig>> daily;
    std::optional<std::vector<JourneyConfig>> journey;
    std::optional<std::vector<DecorationGroupConfig>> rooms;
    std::optional<std::vector<DecorationPosConfig>> positions;
    std::optional<std::vector<MainUIChestRewardsInfo>> chest;
    std::optional<std::vector<InPurchaseConfig>> shop;
    std::optional<std::vector<LevelConfigInfo>> levels;
    std::optional<std::vector<PropInfo>> props;
    std::optional<std::vector<TileGroupConfig>> tileGroups;
    std::optional<std::vector<DailyLotteryInfo>> cards;
    std::optional<std::vector<DailyBoxInfo>> boxes;
    std::optional<std::vector<ChangeSceneTip>> tips;
    std::optional<std::vector<LanguageInfo>> texts;
    std::optional<std::vector<Notification>> notifications;
    std::optional<std::vector<SoundInfo>> sounds;
    std::optional<std::vector<CellWeightInfo>> weights;
    std::optional<std::vector<LevelBoxInfo>> levelBoxes;
    std::optional<std::vector<ThemeConfigInfo>> themes;
};

// One run of the checks. The loaded tables and the collected keys are its state, so Check makes a
// fresh one each time; a second Run on the same object would still hold the keys of the first.
class Checker {
public:
    Checker(ContentReport& report, engine::core::DateTime today) : report(report), today(today) {}

    // LoadAll comes first because some checks reach into other tables through t, and CheckTexts
    // comes last because it looks up the keys the earlier checks collected. A table that failed to
    // load is skipped, as Load has already reported it.
    void Run() {
        LoadAll();
        if (t.daily) CheckDaily(*t.daily);
        if (t.journey) CheckJourney(*t.journey);
        if (t.rooms) CheckRooms(*t.rooms);
        // Position prices are judged along the order of the rooms, so without the rooms none of
        // the position rules run.
        if (t.rooms && t.positions) CheckPositions(*t.rooms, *t.positions);
        if (t.chest) CheckChest(*t.chest);
        if (t.shop) CheckShop(*t.shop);
        if (t.levels) CheckLevels(*t.levels);
        if (t.props) CheckProps(*t.props);
        if (t.tileGroups) CheckTileGroups(*t.tileGroups);
        if (t.cards) CheckCards(*t.cards);
        if (t.boxes) CheckBoxes(*t.boxes);
        // Tips have no rule here beyond their ids and a minimum of 8 rows.
        if (t.tips) Ids(*t.tips, 8);
        if (t.notifications) CheckNotifications(*t.notifications);
        if (t.sounds) CheckSounds(*t.sounds);
        if (t.weights) CheckWeights(*t.weights);
        if (t.levelBoxes) CheckLevelBoxes(*t.levelBoxes);
        if (t.themes) CheckThemes(*t.themes);
        if (t.texts) CheckTexts(*t.texts);
    }

private:
    // Fills one slot of Tables. A failed load reports the loader's error at row 0 and leaves the
    // slot none, which is what keeps Run from calling that table's check.
    template <class T>
    void Load(std::optional<std::vector<T>>& slot) {
        std::string error;
        slot = XlsxJsonStructureLoader::Load<T>(error);
        if (!slot) {
            report.Add(T::TableName, 0, "", error);
            return;
        }
        // A table without rows still counts as loaded, so its own check runs too and may add a
        // fault about the row count.
        if (slot->empty()) report.Add(T::TableName, 0, "", "the table has no rows");
        // Only row types with a member called id are tested for duplicates; for the others this
        // branch is not compiled. The table built here is dropped at once: what matters is whether
        // it could be built and the text left in duplicate.
        if constexpr (requires(const T& row) { row.id; }) {
            std::string duplicate;
            if (!ConfigTable<T>::FromRows(*slot, duplicate)) report.Add(T::TableName, 0, "id", duplicate);
        }
    }

    // Each slot is tried whatever happened to the ones before it, so a single run reports all the
    // tables that cannot be loaded.
    void LoadAll() {
        Load(t.daily), Load(t.journey), Load(t.rooms), Load(t.positions), Load(t.chest), Load(t.shop);
        Load(t.levels), Load(t.props), Load(t.tileGroups), Load(t.cards), Load(t.boxes), Load(t.tips);
        Load(t.texts), Load(t.notifications), Load(t.sounds), Load(t.weights), Load(t.levelBoxes), Load(t.themes);
    }

    // Rows are numbered from 1 in file order, and 0 stands for the table as a whole. Callers must
    // name T, since it appears in no argument and only supplies the table name.
    template <class T>
    void Fault(int row, std::string_view column, std::string message) {
        report.Add(T::TableName, row, column, std::move(message));
    }

    // Ids 1..N in file order; at least `minimum` rows, exactly `exact` when given.
    template <class T>
    void Ids(const std::vector<T>& rows, std::size_t minimum = 1, std::optional<std::size_t> exact = std::nullopt) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            int id = 0;
            // The id member is spelt id in some row types and Id in others. The branch is chosen
            // at compile time, so a row type needs just one of the two.
            if constexpr (requires { rows[i].id; }) id = rows[i].id;
            else id = rows[i].Id;
            // Each row is compared with its own place, so a gap is reported from there to the end:
            // ids 1, 2, 4, 5 give faults on rows 3 and 4.
            if (id != static_cast<int>(i + 1))
                Fault<T>(static_cast<int>(i + 1), "id", "is " + std::to_string(id) + ", should be " + std::to_string(i + 1) +
                                                          " (ids run 1..N without gaps)");
        }
        // The count rules are separate, so 23 rows under a minimum and an exact count of 24 give
        // both faults. Neither stops the caller, so later loops must not rely on the count.
        if (rows.size() < minimum)
            Fault<T>(0, "", "has " + std::to_string(rows.size()) + " rows, at least " + std::to_string(minimum) + " needed");
        if (exact && rows.size() != *exact)
            Fault<T>(0, "", "has " + std::to_string(rows.size()) + " rows, should have " + std::to_string(*exact));
    }

    // A key a table names: present, and later checked to have all three languages.
    template <class T>
    void Key(int row, std::string_view column, const std::string& key) {
        // An empty key is reported here and not collected, so CheckTexts does not report it a
        // second time.
        if (key.empty()) {
            Fault<T>(row, column, "names no key");
            return;
        }
        // The key can't be looked up yet, so it is kept with a note of where it was named (table,
        // row, column), which CheckTexts puts into its message.
        namedKeys.emplace_back(std::string(T::TableName) + " row " + std::to_string(row) + " " + std::string(column), key);
    }

    // Walks the days in file order. previous holds the day number of the last valid date, and
    // monthMarks the progress marks of each month's first row, against which the month's other
    // rows are compared.
    void CheckDaily(const std::vector<DailyConfig>& rows) {
        Ids(rows);
        std::optional<std::int64_t> previous;
        std::map<std::pair<int, int>, std::vector<int>> monthMarks;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const DailyConfig& row = rows[i];
            const int r = static_cast<int>(i + 1);
            const engine::core::DateTime date{row.year, row.month, row.day};
            if (!date.IsValid()) {
                Fault<DailyConfig>(r, "day", "is no calendar date");
                // An impossible date has no day number, so the row's other rules are skipped and
                // previous stays as it was; the next valid row is then compared with the last
                // valid date.
                continue;
            }
            // Day numbers make the step from one date to the next a plain + 1, also across the
            // ends of months and years.
            const std::int64_t days = engine::core::DateTime::DaysFromCivil(row.year, row.month, row.day);
            if (previous && days != *previous + 1) Fault<DailyConfig>(r, "day", "does not follow the row before by one day");
            previous = days;
            // try_emplace stores the marks only for a month not seen before; otherwise it hands
            // back the stored ones for comparison.
            const auto [marks, added] = monthMarks.try_emplace({row.year, row.month}, row.progress);
            if (!added && marks->second != row.progress)
                Fault<DailyConfig>(r, "progress", "differs from the month's first row");
            // The marks themselves are judged once, on the month's first row, so a bad set is not
            // reported again for each day that repeats it.
            if (added) {
                const bool rising = std::is_sorted(row.progress.begin(), row.progress.end(), std::less_equal<>()) &&
                                    std::adjacent_find(row.progress.begin(), row.progress.end()) == row.progress.end();
                // The size tests come first, so front() and back() are never reached on an empty
                // list. Marks 7, 14, 21, 28 pass; 7, 14, 14 fails because equal neighbours do not
                // count as rising.
                if (row.progress.size() < 2 || row.progress.size() > 4 || !rising || row.progress.back() > 28 ||
                    row.progress.front() < 1)
                    Fault<DailyConfig>(r, "progress", "should be 2 to 4 rising marks from 1 to 28");
            }
            // A day that is a mark must name its box text, and other days must leave it empty:
            // with marks 7 and 14, day 7 needs a progressDesc and day 8 must have none.
            const auto mark = std::find(row.progress.begin(), row.progress.end(), row.day);
            if (mark != row.progress.end())
                Key<DailyConfig>(r, "progressDesc", row.progressDesc);
            else if (!row.progressDesc.empty())
                Fault<DailyConfig>(r, "progressDesc", "names a box on a day without a mark");
            Key<DailyConfig>(r, "monthDesc", row.monthDesc);
            if (row.time < 180 || row.time > 300) Fault<DailyConfig>(r, "time", "should be 180 to 300 seconds");
            if (row.game <= 0) Fault<DailyConfig>(r, "game", "names no stage file");
        }
        // previous now holds the last valid date, which must lie at least 365 days after today.
        // The result therefore depends on the day of the run: a table that passes now fails once
        // today has moved close enough to its end. A table with no valid date fails as well.
        const std::int64_t todayDays = engine::core::DateTime::DaysFromCivil(today.year, today.month, today.day);
        if (!previous || *previous < todayDays + 365)
            Fault<DailyConfig>(0, "", "ends less than 365 days after today; run the generator further and commit it");
    }

    // Rows are journey stages in order. group follows the group number from row to row, and kinds
    // gathers the tile kinds unlocked so far, so that a kind can be brought only once.
    void CheckJourney(const std::vector<JourneyConfig>& rows) {
        Ids(rows);
        int group = 0;
        std::set<int> kinds;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const JourneyConfig& row = rows[i];
            const int r = static_cast<int>(i + 1);
            // A group may stay or go up by one. After a fault the row's own number is taken over,
            // so one jump is reported once and not on all the rows behind it.
            if (row.group != group && row.group != group + 1)
                Fault<JourneyConfig>(r, "group", "should be " + std::to_string(group) + " or " + std::to_string(group + 1));
            group = row.group;
            if (row.name.find_first_of(" \t") != std::string::npos) Fault<JourneyConfig>(r, "name", "holds a blank");
            Key<JourneyConfig>(r, "name", row.name);
            Key<JourneyConfig>(r, "groupName", row.groupName);
            for (const int kind : row.tile)
                if (!kinds.insert(kind).second) Fault<JourneyConfig>(r, "tile", "kind " + std::to_string(kind) + " was unlocked before");
            // The first stage gives the starting set and has its own rule. The continue keeps it
            // from the rules for later rows, which ask for exactly 2 new kinds.
            if (i == 0) {
                std::vector<int> first(12);
                for (int k = 0; k < 12; ++k) first[static_cast<std::size_t>(k)] = k + 1;
                if (row.game != 0 || row.rewardThemeId != 1 || row.tile != first)
                    Fault<JourneyConfig>(r, "", "the first row should be game 0, theme 1, kinds 1-12");
                continue;
            }
            const bool last = i + 1 == rows.size();
            // Stages come every 4 games, except that the last one is at 40: with 10 rows, index 8
            // gives 4 x 8 = 32 and index 9 gives 40, not 36.
            const int game = last ? 40 : static_cast<int>(4 * i);
            if (row.game != game) Fault<JourneyConfig>(r, "game", "should be " + std::to_string(game));
            if (row.tile.size() != 2) Fault<JourneyConfig>(r, "tile", "should bring 2 new kinds");
            // Themes come with every second stage but not with the last: indexes 2, 4, 6 and 8,
            // which are rows 3, 5, 7 and 9.
            const bool themed = !last && i % 2 == 0;
            if ((row.rewardThemeId > 0) != themed)
                Fault<JourneyConfig>(r, "rewardThemeId", themed ? "should grant a theme" : "should grant no theme");
            // A theme counts as one thing beside the kinds, so 2 kinds and a theme make exactly
            // the 3 allowed.
            if (row.tile.size() + (row.rewardThemeId > 0 ? 1 : 0) > 3)
                Fault<JourneyConfig>(r, "", "brings more than 3 things, more than the box window shows");
        }
        // The row count is tested first, so back() is reached only when there are rows. The kinds
        // add up too: 12 at the start and 2 in each of 9 stages make 30, so the last pair is 29
        // and 30.
        if (rows.size() != 10) Fault<JourneyConfig>(0, "", "should have rows at games 0, 4 ... 32 and 40");
        else if (rows.back().tile != std::vector<int>{29, 30}) Fault<JourneyConfig>(10, "tile", "should be kinds 29-30");
    }

    // Checks that the rooms' sort numbers run from 1 to N with each used once, and that position
    // ids follow from the room id and the place in the list.
    void CheckRooms(const std::vector<DecorationGroupConfig>& rows) {
        Ids(rows, 24, 24);
        std::map<int, int> roomOfSort;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const DecorationGroupConfig& row = rows[i];
            const int r = static_cast<int>(i + 1);
            if (!roomOfSort.emplace(row.sort, row.id).second) Fault<DecorationGroupConfig>(r, "sort", "is used twice");
            Key<DecorationGroupConfig>(r, "name", row.name);
            // A position id is the room id x 100 plus its place from 1, so the sixth position of
            // room 14 is 1406. CheckPositions names single positions by such ids.
            for (std::size_t k = 0; k < row.pos.size(); ++k)
                if (row.pos[k] != row.id * 100 + static_cast<int>(k + 1))
                    Fault<DecorationGroupConfig>(r, "pos", "position " + std::to_string(row.pos[k]) + " should be " +
                                                               std::to_string(row.id * 100 + static_cast<int>(k + 1)));
            // Rooms 1, 2 and 3 need exactly 10, 11 and 12 positions; other rooms may have 8 to 12.
            const std::map<int, std::size_t> fixed{{1, 10}, {2, 11}, {3, 12}};
            const auto wanted = fixed.find(row.id);
            if (wanted != fixed.end() ? row.pos.size() != wanted->second : (row.pos.size() < 8 || row.pos.size() > 12))
                Fault<DecorationGroupConfig>(r, "pos", "has " + std::to_string(row.pos.size()) + " positions");
        }
        for (int sort = 1; sort <= static_cast<int>(rows.size()); ++sort)
            if (!roomOfSort.contains(sort)) Fault<DecorationGroupConfig>(0, "sort", "no room has sort " + std::to_string(sort));
        // Reading a sort number that no room has gives room 0 here, so a missing sort 1 or 2 is
        // reported by these lines too. The insertion this causes is harmless, as the loop over the
        // sorts is already done.
        if (roomOfSort[1] != 14) Fault<DecorationGroupConfig>(0, "sort", "sort 1 should be room 14, which the guide opens");
        if (roomOfSort[2] != 3) Fault<DecorationGroupConfig>(0, "sort", "sort 2 should be room 3");
    }

    // First judges each position row alone, then walks the positions in the order of the rooms'
    // sort to compare prices, then looks for rows no room lists, and last tests the price of
    // position 1406.
    void CheckPositions(const std::vector<DecorationGroupConfig>& rooms, const std::vector<DecorationPosConfig>& rows) {
        std::map<int, std::size_t> rowOf;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const DecorationPosConfig& row = rows[i];
            const int r = static_cast<int>(i + 1);
            // Maps a position id to its index, so the chain below can go from a room's list to the
            // row. With a repeated id the first row stays.
            rowOf.emplace(row.id, i);
            // Only positions 109 and 308 need child 2; the others need 1.
            const int child = row.id == 109 || row.id == 308 ? 2 : 1;
            if (row.child != child) Fault<DecorationPosConfig>(r, "child", "should be " + std::to_string(child));
            if (row.color.size() < 2 || row.color.size() > 4) Fault<DecorationPosConfig>(r, "color", "should hold 2 to 4 colours");
            for (const std::string& colour : row.color) {
                // The size test comes first, so colour[0] and begin() + 1 are valid. The lambda
                // takes unsigned char because std::isxdigit must not be given a negative value.
                const bool hex = colour.size() == 7 && colour[0] == '#' &&
                                 std::all_of(colour.begin() + 1, colour.end(), [](unsigned char c) { return std::isxdigit(c); });
                if (!hex) Fault<DecorationPosConfig>(r, "color", "\"" + colour + "\" is no #RRGGBB colour");
            }
            if (row.price <= 0) Fault<DecorationPosConfig>(r, "price", "should be above 0");
        }
        // Pointers let the rooms be sorted by sort while the table itself keeps its file order, on
        // which row numbers depend.
        std::vector<const DecorationGroupConfig*> chain;
        for (const DecorationGroupConfig& room : rooms) chain.push_back(&room);
        std::sort(chain.begin(), chain.end(), [](auto a, auto b) { return a->sort < b->sort; });
        std::set<int> listed;
        // price is the cost of the last position found in the chain, roomStart the cost of the
        // first one found in the current room; 0 means none yet.
        int price = 0;
        int roomStart = 0;
        for (const DecorationGroupConfig* room : chain) {
            bool first = true;
            for (const int pos : room->pos) {
                // Noted before the lookup, so listed holds whatever the rooms name, with or
                // without a row.
                listed.insert(pos);
                const auto found = rowOf.find(pos);
                if (found == rowOf.end()) {
                    Fault<DecorationPosConfig>(0, "id", "room " + std::to_string(room->id) + " lists position " +
                                                            std::to_string(pos) + ", which has no row");
                    // first is left as it is, so when a room's first position has no row, the next
                    // one that has a row counts as the room's start.
                    continue;
                }
                const int r = static_cast<int>(found->second + 1);
                const int cost = rows[found->second].price;
                if (cost < price) Fault<DecorationPosConfig>(r, "price", "falls below the position before it in the chain");
                // Equal prices are allowed within the chain, but a room may not start at the price
                // the room before started at: 5, 5, 5 followed by a room starting at 5 passes the
                // rule above and fails here.
                if (first && roomStart > 0 && cost <= roomStart)
                    Fault<DecorationPosConfig>(r, "price", "should start the room dearer than the room before");
                if (first) roomStart = cost;
                first = false;
                price = cost;
            }
        }
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!listed.contains(rows[i].id)) Fault<DecorationPosConfig>(static_cast<int>(i + 1), "id", "no room lists it");
        // The budget is 1 plus the flowers of the first two levels: rewards of 2 and 3 allow a
        // price of up to 6. The test needs the levels table and a row for 1406, and is left out
        // without them.
        if (t.levels && t.levels->size() >= 2 && rowOf.contains(1406)) {
            const int budget = 1 + (*t.levels)[0].rewradFlower + (*t.levels)[1].rewradFlower;
            const std::size_t guide = rowOf[1406];
            if (rows[guide].price > budget)
                Fault<DecorationPosConfig>(static_cast<int>(guide + 1), "price",
                                           "should be at most " + std::to_string(budget) + " so the guide's purchase is affordable");
        }
    }

    void CheckChest(const std::vector<MainUIChestRewardsInfo>& rows) {
        Ids(rows, 5, 5);
        std::set<int> types;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const MainUIChestRewardsInfo& row = rows[i];
            const int r = static_cast<int>(i + 1);
            // The range is tested before the insert, so a type outside 1-5 never enters the set.
            // With five rows and no fault here, each type occurs exactly once.
            if (row.type < 1 || row.type > 5 || !types.insert(row.type).second)
                Fault<MainUIChestRewardsInfo>(r, "type", "should be one of 1-5, each once");
            if (row.time != daySeconds * row.id) Fault<MainUIChestRewardsInfo>(r, "time", "should be 86400 x id");
            // Grows by 5 for each id: id 1 gives 10 and id 5 gives 30.
            if (row.collectCount != 5 + 5 * row.id) Fault<MainUIChestRewardsInfo>(r, "collectCount", "should be 10, 15 ... 30");
            if (row.type == 4 && row.icon != "体力标") Fault<MainUIChestRewardsInfo>(r, "icon", "should be \"体力标\"");
            if (row.rewardsNum <= 0) Fault<MainUIChestRewardsInfo>(r, "rewardsNum", "should be above 0");
        }
    }

    // Judges each offer by its type, while counting the types and gathering the stages of the
    // packs for the two rules about the whole table at the end.
    void CheckShop(const std::vector<InPurchaseConfig>& rows) {
        std::set<std::string> products;
        std::map<int, int> count;
        std::set<int> packStages;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const InPurchaseConfig& row = rows[i];
            const int r = static_cast<int>(i + 1);
            ++count[row.type];
            if (row.productId.empty() || !products.insert(row.productId).second)
                Fault<InPurchaseConfig>(r, "productId", "should be set and unique");
            Key<InPurchaseConfig>(r, "name", row.name);
            if (row.type == 1) {
                // Only packs (type 1) add their stage; a stage above 0 also needs stageEnd 1,
                // while stage 0 is free of that rule.
                packStages.insert(row.stage);
                if (row.stage > 0 && row.stageEnd != 1) Fault<InPurchaseConfig>(r, "stageEnd", "should be 1 for a staged pack");
            }
            if (row.type == 3 && row.gold >= row.trueGold) Fault<InPurchaseConfig>(r, "trueGold", "should be above gold");
            if (row.type == 4 && row.gold != 0) Fault<InPurchaseConfig>(r, "gold", "should be 0 for the piggy bank");
            if (row.type < 1 || row.type > 4) Fault<InPurchaseConfig>(r, "type", "should be 1-4");
        }
        // This rule and the count of 4 packs below work together: four packs covering stages 0 to
        // 3 means one pack for each stage.
        if (packStages != std::set<int>{0, 1, 2, 3}) Fault<InPurchaseConfig>(0, "stage", "packs should cover stages 0-3");
        // Looking up a type that never occurred gives 0, so a missing type is reported like a
        // wrong count.
        if (count[1] != 4 || count[2] != 1 || count[3] != 4 || count[4] != 1)
            Fault<InPurchaseConfig>(0, "type", "should hold 4 packs, 1 advert removal, 4 coin offers, 1 piggy bank");
    }

    // Derives from the level number how many stage files a level has and whether it carries gold,
    // then compares the row with that.
    void CheckLevels(const std::vector<LevelConfigInfo>& rows) {
        Ids(rows, 32);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const LevelConfigInfo& row = rows[i];
            const int r = static_cast<int>(i + 1);
            const int level = row.id;
            // Levels 1 to 6 have one stage, later multiples of 6 have three, the rest two. Level 6
            // has one because the first test wins; level 12 has three, so its files are 1201, 1202
            // and 1203.
            const std::size_t stages = level <= 6 ? 1 : level % 6 == 0 ? 3 : 2;
            std::vector<int> files;
            for (std::size_t s = 0; s < stages; ++s) files.push_back(100 * level + static_cast<int>(s + 1));
            if (row.levels != files) Fault<LevelConfigInfo>(r, "levels", "should be the stage files " + Join(files));
            // Gold starts at level 10 and depends on the row's own list of stages, not on the
            // derived number: with two or more stages it needs 3 real and 1 or 2 fake gold,
            // otherwise both counts must be 0.
            const bool gold = level >= 10 && row.levels.size() >= 2;
            if (gold ? (row.realGoldCount != 3 || row.fakeGoldCount < 1 || row.fakeGoldCount > 2)
                     : (row.realGoldCount != 0 || row.fakeGoldCount != 0))
                Fault<LevelConfigInfo>(r, "realGoldCount", gold ? "should be 3 real and 1-2 fake gold" : "should have no gold");
            if (row.rewardCoin < 10 || row.rewardCoin > 50) Fault<LevelConfigInfo>(r, "rewardCoin", "should be 10-50");
            if (row.rewradFlower < 1 || row.rewradFlower > 5) Fault<LevelConfigInfo>(r, "rewradFlower", "should be 1-5");
            // canNext must be true exactly while another row follows, so adding a level at the end
            // also means changing the row that was last.
            if (row.canNext != (i + 1 < rows.size()))
                Fault<LevelConfigInfo>(r, "canNext", "should be false on the last row only");
        }
    }

    void CheckProps(const std::vector<PropInfo>& rows) {
        Ids(rows, 4, 4);
        const std::vector<std::string> icons{"后退标", "撤回标", "刷新标", "提示标"};
        // Icons are matched by place, and both sizes bound the loop because Ids reports a wrong
        // row count without stopping the check.
        for (std::size_t i = 0; i < rows.size() && i < icons.size(); ++i)
            if (rows[i].icon != icons[i]) Fault<PropInfo>(static_cast<int>(i + 1), "icon", "should be \"" + icons[i] + "\"");
    }

    // Each group's first row is the pattern: later rows of the group must repeat its groupName and
    // borderName. The 30 rows match the kinds 1 to 30 that the journey unlocks.
    void CheckTileGroups(const std::vector<TileGroupConfig>& rows) {
        Ids(rows, 30, 30);
        std::map<int, const TileGroupConfig*> groups;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TileGroupConfig& row = rows[i];
            const int r = static_cast<int>(i + 1);
            if (row.group < 1 || row.group > 5) Fault<TileGroupConfig>(r, "group", "should be 1-5");
            Key<TileGroupConfig>(r, "groupName", row.groupName);
            // A row is stored only when its group is new; otherwise first points at the group's
            // earlier row. The stored pointers stay valid because rows does not change here.
            const auto [first, added] = groups.emplace(row.group, &row);
            if (!added && (first->second->groupName != row.groupName || first->second->borderName != row.borderName))
                Fault<TileGroupConfig>(r, "groupName", "differs from the group's first row");
        }
        if (groups.size() != 5) Fault<TileGroupConfig>(0, "group", "should form 5 groups");
    }

    void CheckCards(const std::vector<DailyLotteryInfo>& rows) {
        Ids(rows, 40, 40);
        std::map<int, int> ranks;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ++ranks[rows[i].rank];
            Key<DailyLotteryInfo>(static_cast<int>(i + 1), "name", rows[i].name);
        }
        // The whole map is compared, so a rank outside 1 to 4 fails as well as a wrong count; 16 +
        // 12 + 8 + 4 makes the 40 rows.
        if (ranks != std::map<int, int>{{1, 16}, {2, 12}, {3, 8}, {4, 4}})
            Fault<DailyLotteryInfo>(0, "rank", "should be 16 N, 12 R, 8 SR and 4 SSR");
    }

    void CheckBoxes(const std::vector<DailyBoxInfo>& rows) {
        Ids(rows, 4, 4);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const DailyBoxInfo& row = rows[i];
            const int r = static_cast<int>(i + 1);
            // The weights need not add up to a fixed total; they must only not be negative and not
            // all be 0.
            if (row.randomN < 0 || row.randomR < 0 || row.randomSR < 0 || row.randomSSR < 0 ||
                row.randomN + row.randomR + row.randomSR + row.randomSSR <= 0)
                Fault<DailyBoxInfo>(r, "randomN", "weights should be 0 or more and sum above 0");
            // Neither rare weight may fall from one box to the next, and their sum must rise.
            // After SR 10 and SSR 2, the pair 10 and 3 passes; 12 and 1 fails because SSR falls,
            // though the sum rises.
            if (i > 0 && (row.randomSR < rows[i - 1].randomSR || row.randomSSR < rows[i - 1].randomSSR ||
                          row.randomSR + row.randomSSR <= rows[i - 1].randomSR + rows[i - 1].randomSSR))
                Fault<DailyBoxInfo>(r, "randomSR", "the rare ranks should weigh more than in the box before");
        }
    }

    void CheckNotifications(const std::vector<Notification>& rows) {
        Ids(rows, 2, 2);
        const std::vector<int> hours{24, 72};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Notification& row = rows[i];
            const int r = static_cast<int>(i + 1);
            if (row.TimeType != 0) Fault<Notification>(r, "TimeType", "should be 0 (a delay)");
            // The parts are compared as one number of seconds, so how a delay is split up does not
            // matter: the first must total 86400, the second 259200. The index test keeps extra
            // rows from reading past hours.
            if (i < hours.size() && row.Hour * 3600 + row.Minute * 60 + row.Second != hours[i] * 3600)
                Fault<Notification>(r, "Hour", "should be a delay of " + std::to_string(hours[i] / 24) + " days");
            Key<Notification>(r, "TitleKey", row.TitleKey);
            Key<Notification>(r, "ContentKey", row.ContentKey);
        }
    }

    // Ids is not used because the sound ids have a gap: 17 and 18 are left out. The full list is
    // compared in order, so wrong ids give one fault for the table and not one for each row.
    void CheckSounds(const std::vector<SoundInfo>& rows) {
        std::vector<int> ids;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ids.push_back(rows[i].id);
            if (rows[i].filePath.empty()) Fault<SoundInfo>(static_cast<int>(i + 1), "filePath", "names no clip");
        }
        std::vector<int> wanted;
        for (int id = 1; id <= 16; ++id) wanted.push_back(id);
        wanted.push_back(19);
        if (ids != wanted) Fault<SoundInfo>(0, "id", "should be 1-16 and 19 in order");
    }

    void CheckWeights(const std::vector<CellWeightInfo>& rows) {
        // The first level of each range with the number of tile kinds its row must hold.
        const std::vector<std::pair<int, std::size_t>> ranges{{1, 8}, {7, 12}, {13, 16}, {21, 20}, {29, 24}, {33, 28}};
        if (rows.size() != ranges.size()) Fault<CellWeightInfo>(0, "", "should have 6 rows");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const CellWeightInfo& row = rows[i];
            const int r = static_cast<int>(i + 1);
            if (i < ranges.size() && (row.levelId != ranges[i].first || row.tileIds.size() != ranges[i].second))
                Fault<CellWeightInfo>(r, "levelId", "should be level " + std::to_string(ranges[i].first) + " with " +
                                                        std::to_string(ranges[i].second) + " kinds");
            if (i > 0 && row.levelId <= rows[i - 1].levelId) Fault<CellWeightInfo>(r, "levelId", "should rise");
            if (row.tileIds.size() != row.tileWeights.size())
                Fault<CellWeightInfo>(r, "tileWeights", "should pair with tileIds one for one");
            if (std::any_of(row.tileWeights.begin(), row.tileWeights.end(), [](int w) { return w <= 0; }))
                Fault<CellWeightInfo>(r, "tileWeights", "should all be above 0");
            // Without the journey table the unlock rule can't be judged. It is the last rule of
            // the loop, so the continue skips nothing else.
            if (!t.journey) continue;
            std::set<int> unlocked;
            // A stage's kinds count once its game number is below the level. For level 7 these are
            // the stages at 0 and 4, 12 + 2 = 14 kinds, of which the row uses 12; for level 33 all
            // 28 unlocked by then are needed.
            for (const JourneyConfig& stage : *t.journey)
                if (stage.game < row.levelId) unlocked.insert(stage.tile.begin(), stage.tile.end());
            for (const int kind : row.tileIds)
                if (!unlocked.contains(kind))
                    Fault<CellWeightInfo>(r, "tileIds", "kind " + std::to_string(kind) + " is not unlocked by level " +
                                                            std::to_string(row.levelId));
        }
    }

    void CheckLevelBoxes(const std::vector<LevelBoxInfo>& rows) {
        Ids(rows, 8, 8);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const LevelBoxInfo& row = rows[i];
            const int r = static_cast<int>(i + 1);
            // One box every 5 levels: ids 1 to 8 stand for levels 5 to 40.
            if (row.level != 5 * row.id) Fault<LevelBoxInfo>(r, "level", "should be " + std::to_string(5 * row.id));
            const int columns[] = {row.unLimitSecond, row.coinCount, row.flowerCount, row.undoCount,
                                   row.refreshCount, row.placeCount, row.remindCount};
            const auto positive = std::count_if(std::begin(columns), std::end(columns), [](int v) { return v > 0; });
            // A column above 0 counts as one reward whatever its amount. Negative values are
            // tested apart, since the count alone would pass over them.
            if (positive < 1 || positive > 3 || std::any_of(std::begin(columns), std::end(columns), [](int v) { return v < 0; }))
                Fault<LevelBoxInfo>(r, "", "should grant one to three rewards");
        }
    }

    void CheckThemes(const std::vector<ThemeConfigInfo>& rows) {
        Ids(rows, 5, 5);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int r = static_cast<int>(i + 1);
            if (rows[i].prefabName != "Theme" + std::to_string(rows[i].id))
                Fault<ThemeConfigInfo>(r, "prefabName", "should be \"Theme" + std::to_string(rows[i].id) + "\"");
            if (rows[i].unlockName.empty()) Fault<ThemeConfigInfo>(r, "unlockName", "names no sprite");
        }
    }

    // Checks each language row and indexes the rows by key, then looks up all the collected keys.
    // It must run after the other checks, or the keys they name would not be in the list yet.
    void CheckTexts(const std::vector<LanguageInfo>& rows) {
        std::map<std::string, const LanguageInfo*> byKey;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const LanguageInfo& row = rows[i];
            const int r = static_cast<int>(i + 1);
            if (row.Key.empty()) Fault<LanguageInfo>(r, "Key", "is empty");
            if (!byKey.emplace(row.Key, &row).second) Fault<LanguageInfo>(r, "Key", "\"" + row.Key + "\" is used twice");
            const std::pair<std::string_view, const std::string*> columns[] = {
                {"English", &row.English}, {"French", &row.French}, {"German", &row.German}};
            // The column name goes along with its text, so a fault points at the language
            // concerned. An empty text is reported as empty and not also tested as a format.
            for (const auto& [column, text] : columns) {
                std::string why;
                if (text->empty()) Fault<LanguageInfo>(r, column, "\"" + row.Key + "\" is empty");
                else if (!LocalizationFormat::IsValid(*text, 3, why))
                    Fault<LanguageInfo>(r, column, "\"" + row.Key + "\" is no valid format: " + why);
            }
        }
        // The keys used by the code join those named by the tables, so one loop looks them all up.
        for (const std::string& key : TableRules::CodeKeys()) namedKeys.emplace_back("the code", key);
        // A missing key is reported once for each place that names it. A key whose row exists but
        // lacks a text passes here, as that was reported at its own row.
        for (const auto& [where, key] : namedKeys)
            if (!byKey.contains(key)) report.Add(LanguageInfo::TableName, 0, "Key", "\"" + key + "\" (named by " + where + ") has no row");
    }

    // Writes 1201 and 1202 as [1201,1202], and an empty list as [].
    static std::string Join(const std::vector<int>& values) {
        std::string text;
        for (const int value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
        return "[" + text + "]";
    }

    // Held by reference, so the caller's report must outlive the Checker; Check makes sure of that
    // by using a temporary.
    ContentReport& report;
    engine::core::DateTime today;
    Tables t;
    // Pairs of the place that names a key and the key itself, added by Key during the checks and
    // read by CheckTexts.
    std::vector<std::pair<std::string, std::string>> namedKeys;
};

}  // namespace

// The day is passed in rather than read from a clock, so a run can be repeated for a given date;
// only the rule on the end of the daily table uses it.
TableRules::TableRules(engine::core::DateTime today) : today(today) {}

void TableRules::Check(ContentReport& report) const { Checker(report, today).Run(); }

// The list is built at the first call and lives until the program ends, so the returned reference
// stays valid. A key added here must also get a row in the language table, or Check reports it.
const std::vector<std::string>& TableRules::CodeKeys() {
    static const std::vector<std::string> keys{
        "视频正在加载中", "coming soon", "$", "More", "家装币不足", "Max", "体力不足", "Lives are full",
        "Go on your relaxing journey.", "buy success", "already remove all ads", "Journey", "Tiles", "Daily", "Play",
        "语言标题", "存钱罐达到可开启时的描述", "存钱罐满时的描述", "存钱罐可以开启时的描述",
        "Purchase failed, please check your internet connection", "恢复购买成功提示条", "恢复失败提示条", "语言名字", "国旗",
        "Loading failed"};
    return keys;
}
