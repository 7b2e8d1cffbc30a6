/*
 * Each kind of preference holder is exercised against a real store: its default, the form it is
 * stored in, its text form and its answer to bad text. The holders find the store through a static
 * binding in PrefsData, which the Prefs fixture makes and takes away around each of its tests.
 * Writes through a holder are checked by reading the store, and texts put straight into the store
 * are checked by reading the holder.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/BoolData.h"
#include "data/Cheatable.h"
#include "data/DateTimeData.h"
#include "data/DictionaryData.h"
#include "data/FloatData.h"
#include "data/GameConfig.h"
#include "data/IntData.h"
#include "data/ListData.h"
#include "data/LongData.h"
#include "data/PlayerData.h"
#include "data/StringData.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::LogLevel;

class Prefs : public ::testing::Test {
protected:
    // The binding is static and shared by the holders. The destructor body unbinds before the
    // member app is destroyed, so no binding to a dead store is left behind.
    Prefs() { PrefsData::Bind(app.Store()); }
    ~Prefs() override { PrefsData::Unbind(); }

    engine::store::PreferenceStore& store() { return app.Store(); }

    support::HeadlessApp app;
};

TEST_F(Prefs, DefaultsReadWithoutStoringAnything) {
    EXPECT_EQ(PlayerData::LevelBoxIndex.Value(), 1);
    EXPECT_EQ(PlayerData::JourneyBoxIndex.Value(), 2);
    EXPECT_FLOAT_EQ(GameConfig::CellLeaveFingerSecond().Value(), 0.3f);
    EXPECT_FALSE(store().HasKey("LevelBoxIndex"));
    EXPECT_FALSE(store().HasKey("CellLeaveFingerSecond"));
    // A default text that is not a date gives the default DateTime, not an error.
    EXPECT_EQ(DateTimeData("D", "ignored").Value(), engine::core::DateTime{});
}

TEST_F(Prefs, StorageFormsAndTextForms) {
    BoolData flag("Flag", true);
    flag.SetValue(false);
    EXPECT_EQ(store().TypeOf("Flag"), engine::store::StoredType::Int);
    // The fallback of 9 tells a stored 0 apart from a missing key.
    EXPECT_EQ(store().GetInt("Flag", 9), 0);
    EXPECT_EQ(flag.ToString(), "False");

    LongData big("Big", 5);
    // 9000000000 is beyond a 32-bit integer (at most 2147483647), so the value is kept as text and
    // must come back whole.
    big.SetValue(9000000000);
    EXPECT_EQ(store().GetString("Big"), "9000000000");
    EXPECT_EQ(big.Value(), 9000000000);

    FloatData scale("Scale", 1);
    scale.SetValue(0.25f);
    EXPECT_EQ(scale.ToString(), "0.25");

    DateTimeData when("When", "");
    when.SetValue({2024, 3, 5, 14, 7, 9});
    EXPECT_EQ(store().GetString("When"), "03/05/2024 14:07:09");
    EXPECT_EQ(when.ToString(), "03/05/2024 14:07:09");
}

TEST_F(Prefs, ResetValueParsesOrLogsAndKeepsTheStoredValue) {
    struct Case {
        PrefsData* data;
        const char* text;
        bool parses;
        const char* shown;
    };
    IntData count("Count", 4);
    FloatData scale("Scale", 0.5f);
    LongData big("Big", 7);
    DateTimeData when("When", "");
    BoolData flag("Flag", false);
    StringData name("Name", "x");
    // The rows share their holders and run in order, so `shown` after a failed parse is what the
    // last good row left: "12" sets Count to 12, then "1x" is refused and 12 stays. A reordered
    // row changes what its neighbours expect. For the flag, "False" in either case and "0" give
    // false, while "yes" gives true.
    const Case cases[] = {
        {&count, "12", true, "12"},       {&count, "1x", false, "12"},     {&scale, "1.5", true, "1.5"},
        {&scale, "abc", false, "1.5"},    {&scale, "1,5", false, "1.5"},   {&big, "-42", true, "-42"},
        {&big, "", false, "-42"},         {&when, "12/31/2030 23:59:58", true, "12/31/2030 23:59:58"},
        {&when, "2030-12-31", false, "12/31/2030 23:59:58"},
        {&flag, "yes", true, "True"},     {&flag, "False", true, "False"}, {&flag, "0", true, "False"},
        {&flag, "FALSE", true, "False"},  {&name, "", true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.data->ResetValue(c.text), c.parses) << c.data->key() << " " << c.text;
        EXPECT_EQ(c.data->ToString(), c.shown) << c.data->key() << " " << c.text;
    }
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "\"abc\" is not a number for \"Scale\""));
}

TEST_F(Prefs, ListDataStoresItsDefaultOnFirstReadAndWritesBackEachChange) {
    ListData<int> list("List", std::nullopt);
    EXPECT_TRUE(list.Value().empty());
    EXPECT_EQ(store().GetString("List"), R"({"values":[]})");

    ListData<int> seeded("Seeded", std::vector<int>{3, 4});
    EXPECT_EQ(seeded.Count(), 2u);
    // Traced: {3,4} becomes {3,4,5}, then {9,4,5}, and removing the value 4 leaves {9,5}. Removing
    // 42, which is absent, returns false and changes nothing.
    seeded.Add(5);
    seeded.Set(0, 9);
    EXPECT_TRUE(seeded.Remove(4));
    EXPECT_FALSE(seeded.Remove(42));
    EXPECT_EQ(store().GetString("Seeded"), R"({"values":[9,5]})");
    EXPECT_TRUE(seeded.Contains(5));
    EXPECT_EQ(seeded.Get(7), 0);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "index 7 is beyond the 2 elements of \"Seeded\""));
    seeded.Clear();
    EXPECT_EQ(seeded.ToString(), R"({"values":[]})");

    // Written behind the holder's back: the next read goes to the store again and finds text it
    // cannot parse, so it answers with an empty list.
    store().SetString("List", "not json");
    EXPECT_TRUE(list.Value().empty());
    EXPECT_EQ(store().GetString("List"), "not json") << "a bad text is not stored over";
}

TEST_F(Prefs, DictionaryDataPairsKeysWithValuesAndTheIndexerWritesTwice) {
    DictionaryData<int, int> dictionary("Dic", std::nullopt);
    // Keys pair with values by position, and the third key has no value, so only 1 and 2 are read.
    store().SetString("Dic", R"({"keys":[1,2,3],"values":[10,20]})");
    EXPECT_EQ(dictionary.Value(), (std::map<int, int>{{1, 10}, {2, 20}}));

    dictionary.Set(3, 30);
    // Key 1 already exists, so its value 10 is replaced by 11 and the key keeps its place.
    dictionary.Set(1, 11);
    EXPECT_EQ(dictionary.ToString(), R"({"keys":[1,2,3],"values":[11,20,30]})");
    EXPECT_TRUE(dictionary.ContainsValue(30));
    EXPECT_EQ(dictionary.Keys(), (std::vector<int>{1, 2, 3}));
    int value = 0;
    EXPECT_FALSE(dictionary.TryGetValue(9, value));

    // A repeated key spoils the whole text: neither 10 nor 20 is kept.
    store().SetString("Dic", R"({"keys":[1,1],"values":[10,20]})");
    EXPECT_TRUE(dictionary.Value().empty());
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "a key is listed twice"));
    EXPECT_THROW(dictionary.Add(std::pair<const int, int>{1, 2}), std::logic_error);
}

TEST_F(Prefs, AnUnboundStoreAnswersDefaultsAndLogs) {
    PrefsData::Unbind();
    IntData count("Count", 4);
    // With no store the 9 goes nowhere, and the read falls back to the default of 4.
    count.SetValue(9);
    EXPECT_EQ(count.Value(), 4);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "no preference store is bound for \"Count\""));
}

TEST(Cheatable, ListsTheOverlayHoldersAndTheirStoredValues) {
    const auto& holders = Cheatable::Holders();
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[0].title, "玩家数据");
    EXPECT_EQ(holders[1].title, "游戏配置");
    ASSERT_EQ(holders[1].members.size(), 1u);
    EXPECT_EQ(holders[1].members[0].title, "手指离开屏幕后能移动的时间");
    // Addresses are compared, so the overlay must refer to the very holder the game reads, not to
    // an equal copy.
    EXPECT_EQ(&holders[1].members[0].value(), &GameConfig::CellLeaveFingerSecond());
}

}  // namespace
