/*
 * Checks PlayerSettingComponent against a real settings file in a temporary folder: the defaults,
 * the form each type takes in the store, JSON records, damaged values, refused saves and faulty
 * key table entries. The fixture opens the store, starts a headless app and adds the component; a
 * test goes through the component and then looks directly into the store and the log to see what
 * was written or reported. Restart ends that run and begins another over the same folder with a
 * later clock, which tells stored values from those held in memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/JsonRecord.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/GameObject.h"
#include "engine/store/PreferenceStore.h"
#include "tests/store/TempFolder.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::LogLevel;
using engine::store::PreferenceStore;
using engine::store::StoredType;
using Key = PlayerSettingEnum;
using Type = PlayerSettingValueEnum;
using Value = PlayerSettingComponent::Value;

// 2024-03-05 12:00:00 UTC, the harness's start.
constexpr std::int64_t startSeconds = 1709640000;

// JsonMembers ties the JSON names to the members, and its order is the order in the stored text,
// which the JSON test compares literally.
struct PropData {
    int propId = 0;
    int count = 0;
    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("propId", &PropData::propId),
                               JsonRecord::Field("count", &PropData::count));
    }
};

struct PropDatas {
    std::vector<PropData> datas;
    static constexpr auto JsonMembers() { return std::make_tuple(JsonRecord::Field("datas", &PropDatas::datas)); }
};

// One run of the program over a settings file in a temporary folder; Restart closes it and starts
// the next run later on the clock.
class SettingsTest : public ::testing::Test {
public:
    SettingsTest() { Start(support::HeadlessApp::Options{}); }

    // The clock is set through the options before the component is made, because the default of Ts
    // is the moment this run started.
    void Start(const support::HeadlessApp::Options& options) {
        store = PreferenceStore::Open(folder.Path());
        app.emplace(options);
        settings = engine::core::GameObject::Create("Settings").AddComponent<PlayerSettingComponent>(*store);
    }
    // laterSeconds counts from startSeconds, not from the current clock: Restart(3600) after a
    // step of 5 seconds starts at 3600, not 3605. The app is closed before the store, as the
    // component was built over that store, and the store before Start opens the same folder again.
    void Restart(std::int64_t laterSeconds) {
        support::HeadlessApp::Options options;
        options.startUtcMillis = (startSeconds + laterSeconds) * 1000;
        app.reset();
        store.reset();
        Start(options);
    }

    PlayerSettingComponent& Settings() { return *settings; }
    engine::core::LogCapture& Logs() { return app->Logs(); }
    // No log line may carry a stored value.
    void ExpectNotLogged(const std::string& value) {
        // Looks for the value anywhere in a line, so it has to be distinctive: a short one could
        // match a key name or a number in the message by chance.
        for (const auto& line : Logs().Lines()) EXPECT_EQ(line.text.find(value), std::string::npos) << line.text;
    }

    // The order of these members matters. They are destroyed from the bottom up, so the app goes
    // before the store that its component uses, and the folder goes last.
    engine::store::testing::TempFolder folder;
    std::unique_ptr<PreferenceStore> store;
    std::optional<support::HeadlessApp> app;
    engine::core::Ref<PlayerSettingComponent> settings;
};

// The type of the expected value counts as well as its number: an Int default is written as a
// plain int, a Long as std::int64_t.
struct DefaultCase {
    Key key;
    const char* name;
    Type type;
    Value expected;
};

const DefaultCase defaultCases[] = {
    {Key::Coins, "Coins", Type::Int, 100},
    {Key::Lives, "Lives", Type::Int, 5},
    {Key::FurnitureCoins, "FurnitureCoins", Type::Int, 1},
    {Key::IsMusicOn, "IsMusicOn", Type::Bool, true},
    {Key::IsSoundOn, "IsSoundOn", Type::Bool, true},
    {Key::IsVibrationOn, "IsVibrationOn", Type::Bool, true},
    {Key::Ts, "Ts", Type::Long, std::int64_t{startSeconds}},
    {Key::InfinityLastTime, "InfinityLastTime", Type::Long, std::int64_t{0}},
    {Key::LevelId, "LevelId", Type::Int, 1},
    {Key::Stars, "Stars", Type::Int, 0},
    {Key::BoxId, "BoxId", Type::Int, 0},
    {Key::Exp, "Exp", Type::Int, 0},
    {Key::Level, "Level", Type::Int, 1},
    {Key::LevelExp, "LevelExp", Type::Int, 0},
    {Key::PigBankCoinNum, "PigBankCoinNum", Type::Int, 0},
    {Key::PropInfos, "PropInfos", Type::String, std::string()},
    {Key::PlayerInfoToken, "PlayerInfoToken", Type::String, std::string("StringNew")},
    {Key::PlayerInfoId, "PlayerInfoId", Type::String, std::string("StringNew")},
    {Key::PlayerInfoEmailAccount, "PlayerInfoEmailAccount", Type::String, std::string("StringNew")},
    {Key::GameBackground, "GameBackground", Type::Int, 1},
    {Key::Deacrations, "Deacrations", Type::String, std::string()},
    {Key::TimeDay, "TimeDay", Type::Int, 0},
    {Key::MainChestOpen, "MainChestOpen", Type::Bool, false},
    {Key::DailyData, "DailyData", Type::String, std::string()},
    {Key::MonthRewardData, "MonthRewardData", Type::String, std::string()},
    {Key::MonthRewardCards, "MonthRewardCards", Type::String, std::string()},
    {Key::MainUIChestReward, "MainUIChestReward", Type::String, std::string()},
    {Key::DecorateGuide, "DecorateGuide", Type::Bool, false},
    {Key::RemoveADS, "RemoveADS", Type::Bool, false},
    {Key::ReportInfo, "ReportInfo", Type::String, std::string()},
    {Key::InAppPurchaseStage, "InAppPurchaseStage", Type::Int, 1},
    {Key::DeacrationFinished, "DeacrationFinished", Type::Bool, false},
    {Key::ClientLanguage, "ClientLanguage", Type::Int, -1},
    {Key::InAppPurchaseActivityTime, "InAppPurchaseActivityTime", Type::Long, std::int64_t{0}},
    {Key::SceneTipIdx, "SceneTipIdx", Type::Int, 0},
};

TEST_F(SettingsTest, EveryKeyReadsItsDefaultOnAFreshFile) {
    // Ties the list above to the component's own table: a key added there without a row here makes
    // the counts differ.
    EXPECT_EQ(Settings().SettingDic.size(), std::size(defaultCases));
    for (const DefaultCase& c : defaultCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerSettingComponent::GetSettingKey(c.key), c.name);
        EXPECT_EQ(Settings().GetSettingValueType(c.key), c.type);
        EXPECT_EQ(Settings().ReadSetting(c.key), c.expected);
    }
    EXPECT_TRUE(store->Keys().empty()) << "a read never writes";
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0);
}

// An entry is a type word, a slash and the default as text, such as Int/100. GetDefaultValue
// answers the part after the slash unconverted, so ClientLanguage gives the text -1 and a String
// entry with nothing after the slash gives an empty text.
TEST_F(SettingsTest, TheKeyTableHoldsTypeAndDefaultAsText) {
    EXPECT_EQ(Settings().SettingDic.at(Key::Coins), "Int/100");
    EXPECT_EQ(Settings().SettingDic.at(Key::IsMusicOn), "Bool/true");
    EXPECT_EQ(Settings().SettingDic.at(Key::PropInfos), "String/");
    EXPECT_EQ(Settings().SettingDic.at(Key::Ts), "Long/" + std::to_string(startSeconds));
    EXPECT_EQ(Settings().GetDefaultValue(Key::ClientLanguage), "-1");
    EXPECT_EQ(Settings().GetDefaultValue(Key::Deacrations), "");
    EXPECT_EQ(PlayerSettingComponent::StringVal, "StringNew");
}

// These keys have an empty text as their default, and ReadJson answers that with null, not with an
// empty record. As there is nothing to parse, one element type serves for the whole list.
TEST_F(SettingsTest, EveryJsonKeyReadsNullOnAFreshFile) {
    for (Key key : {Key::PropInfos, Key::Deacrations, Key::DailyData, Key::MonthRewardData, Key::MonthRewardCards,
                    Key::MainUIChestReward, Key::ReportInfo})
        EXPECT_FALSE(Settings().ReadJson<std::vector<int>>(key)) << PlayerSettingComponent::GetSettingKey(key);
}

struct FormCase {
    const char* name;
    Key key;
    Value value;
    StoredType storedAs;
    // The stored text, for values kept as text.
    const char* text;
};

class StorageFormTest : public SettingsTest, public ::testing::WithParamInterface<FormCase> {};

// Looks at the value in the store itself first, then reads it through the component, and once more
// after a restart, when it can come just from the file.
TEST_P(StorageFormTest, AValueLiesInTheStoreInItsFormAndReadsBack) {
    const FormCase& c = GetParam();
    const std::string key = PlayerSettingComponent::GetSettingKey(c.key);
    Settings().SaveSetting(c.key, c.value);
    // Stops the test on a wrong type, so that the text is not asked of a value stored in another
    // form.
    ASSERT_EQ(store->TypeOf(key), c.storedAs);
    if (c.text) {
        EXPECT_EQ(store->GetString(key), c.text);
    }
    EXPECT_EQ(Settings().ReadSetting(c.key), c.value);
    Restart(60);
    EXPECT_EQ(Settings().ReadSetting(c.key), c.value) << "kept in the file";
}

// An Int lies in the store as an int, while Long, Bool and String lie there as text. 1709640000123
// is more than a 32-bit int can hold, so its digits coming back whole shows that nothing was cut
// off on the way.
INSTANTIATE_TEST_SUITE_P(Settings, StorageFormTest,
                         ::testing::Values(FormCase{"IntNatively", Key::Coins, 250, StoredType::Int, nullptr},
                                           FormCase{"NegativeInt", Key::ClientLanguage, -1, StoredType::Int, nullptr},
                                           FormCase{"LongAsDigits", Key::InfinityLastTime, std::int64_t{1709640000123},
                                                    StoredType::String, "1709640000123"},
                                           FormCase{"NegativeLong", Key::InAppPurchaseActivityTime, std::int64_t{-42},
                                                    StoredType::String, "-42"},
                                           FormCase{"FalseAsText", Key::IsMusicOn, false, StoredType::String, "false"},
                                           FormCase{"TrueAsText", Key::RemoveADS, true, StoredType::String, "true"},
                                           FormCase{"StringUnchanged", Key::PlayerInfoId, std::string("a/b {0} é"),
                                                    StoredType::String, "a/b {0} é"}),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// An int is widened for a Long key and stored as the text 12. The other direction is refused: a
// Long for an Int key is one of the wrong saves below.
TEST_F(SettingsTest, AnIntGivenToALongKeyIsStoredAsItsDigits) {
    Settings().SaveSetting(Key::Ts, 12);
    EXPECT_EQ(store->GetString("Ts"), "12");
    EXPECT_EQ(Settings().ReadSetting<std::int64_t>(Key::Ts), 12);
}

// The default of IsSoundOn is true, so reading false proves that the text itself was judged and
// not replaced by the default. Case, a leading space and an empty text all count as false, without
// an error.
TEST_F(SettingsTest, OnlyTheExactTextTrueReadsTrue) {
    for (const char* text : {"True", "1", "TRUE", " true", ""}) {
        store->SetString("IsSoundOn", text);
        EXPECT_EQ(Settings().ReadSetting(Key::IsSoundOn), Value(false)) << text;
    }
    store->SetString("IsSoundOn", "true");
    EXPECT_EQ(Settings().ReadSetting(Key::IsSoundOn), Value(true));
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0) << "a Bool text is its storage form, not damage";
}

// Five seconds into the run the default is still the start time, so it is taken once and not at
// each read. A new run takes its own, and a saved value, here 7, wins over it.
TEST_F(SettingsTest, TheTsDefaultIsOneMomentPerRun) {
    app->StepSeconds(5);
    EXPECT_EQ(Settings().ReadSetting<std::int64_t>(Key::Ts), startSeconds);
    Restart(3600);
    EXPECT_EQ(Settings().ReadSetting<std::int64_t>(Key::Ts), startSeconds + 3600);
    Settings().SaveSetting(Key::Ts, std::int64_t{7});
    EXPECT_EQ(Settings().ReadSetting<std::int64_t>(Key::Ts), 7);
}

TEST_F(SettingsTest, SaveAndReadJsonUseTheRecordMapping) {
    Settings().SaveJson(Key::PropInfos, PropDatas{{{1, 3}, {2, 0}}});
    EXPECT_EQ(store->GetString("PropInfos"), R"({"datas":[{"propId":1,"count":3},{"propId":2,"count":0}]})");
    const auto back = Settings().ReadJson<PropDatas>(Key::PropInfos);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->datas.size(), 2u);
    EXPECT_EQ(back->datas[0].count, 3);

    // An empty array and an empty text are told apart: the first is a record without elements, the
    // second means that there is no record and reads as null.
    store->SetString("MonthRewardCards", "[]");
    EXPECT_EQ(Settings().ReadJson<std::vector<int>>(Key::MonthRewardCards), std::vector<int>{});
    store->SetString("MonthRewardCards", "");
    EXPECT_FALSE(Settings().ReadJson<std::vector<int>>(Key::MonthRewardCards));
}

// The two functions are plain pointers, so the lambdas in the list below cannot capture anything.
// The key is given as text because the damage is written straight into the store, past the
// component's type check.
struct DamageCase {
    const char* name;
    const char* key;
    // Puts the damage into the store.
    void (*damage)(PreferenceStore&);
    // Reads the key as its owner would; true when the default (or null) came back.
    bool (*readsDefault)(PlayerSettingComponent&);
    // Something of the stored value that must not appear in the log.
    const char* secret;
};

class DamagedValueTest : public SettingsTest, public ::testing::WithParamInterface<DamageCase> {};

// The first read must answer the default, log an error with the key's name but not its value, and
// keep the bad value under the key with .unreadable added, so Ts gives Ts.unreadable. The second
// read must answer the same and add no key.
TEST_P(DamagedValueTest, IsLoggedByKeyAnsweredWithTheDefaultAndKeptOnce) {
    const DamageCase& c = GetParam();
    c.damage(*store);
    // Taken before the first read, so that the copy is compared with the type of the damaged value
    // as it was put in.
    const StoredType storedAs = store->TypeOf(c.key);
    const std::string copyKey = std::string(c.key) + ".unreadable";

    EXPECT_TRUE(c.readsDefault(Settings()));
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, std::string("'") + c.key + "'"));
    ExpectNotLogged(c.secret);
    ASSERT_EQ(store->TypeOf(copyKey), storedAs) << "the bad value is kept as it was";
    const std::vector<std::string> keysAfterFirstRead = store->Keys();

    EXPECT_TRUE(c.readsDefault(Settings()));
    EXPECT_EQ(store->Keys(), keysAfterFirstRead);
    // Looks at the last line logged after both reads; a message about keeping the value there
    // would mean that the second read had made the copy again.
    EXPECT_EQ(Logs().Lines().back().text.find("kept under"), std::string::npos) << "copied once";
}

// Two kinds of damage are covered: a value stored as another type, and a text that does not
// convert. For JSON, the text with oops does not parse at all, while the array with hidden parses
// but holds a text where an int is wanted; both read as null.
INSTANTIATE_TEST_SUITE_P(
    Settings, DamagedValueTest,
    ::testing::Values(
        DamageCase{
            "LongThatIsNoNumber", "Ts", [](PreferenceStore& s) { s.SetString("Ts", "12x"); },
            [](PlayerSettingComponent& p) { return p.ReadSetting(Key::Ts) == Value(std::int64_t{startSeconds}); },
            "12x"},
        DamageCase{"IntStoredAsText", "Coins", [](PreferenceStore& s) { s.SetString("Coins", "250"); },
                   [](PlayerSettingComponent& p) { return p.ReadSetting(Key::Coins) == Value(100); }, "250"},
        DamageCase{"BoolStoredAsInt", "IsMusicOn", [](PreferenceStore& s) { s.SetInt("IsMusicOn", 31337); },
                   [](PlayerSettingComponent& p) { return p.ReadSetting(Key::IsMusicOn) == Value(true); }, "31337"},
        DamageCase{"StringStoredAsFloat", "PlayerInfoToken",
                   [](PreferenceStore& s) { s.SetFloat("PlayerInfoToken", 2.5f); },
                   [](PlayerSettingComponent& p) {
                       // The default of this key is the text StringNew, so an empty answer would
                       // be wrong here.
                       return p.ReadSetting(Key::PlayerInfoToken) == Value(std::string("StringNew"));
                   },
                   "2.5"},
        DamageCase{"JsonThatDoesNotParse", "PropInfos", [](PreferenceStore& s) { s.SetString("PropInfos", "{oops"); },
                   [](PlayerSettingComponent& p) { return !p.ReadJson<PropDatas>(Key::PropInfos); }, "oops"},
        DamageCase{"JsonThatDoesNotFit", "MonthRewardCards",
                   [](PreferenceStore& s) { s.SetString("MonthRewardCards", R"([1,"hidden"])"); },
                   [](PlayerSettingComponent& p) { return !p.ReadJson<std::vector<int>>(Key::MonthRewardCards); },
                   "hidden"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(SettingsTest, ADamagedValueSurvivesTheOwnerOverwritingIt) {
    store->SetString("Ts", "12x");
    // This read makes the copy, which is why it comes before the save and its result is not used.
    // The save then replaces Ts with 99, and 12x remains under Ts.unreadable.
    Settings().ReadSetting(Key::Ts);
    Settings().SaveSetting(Key::Ts, std::int64_t{99});
    EXPECT_EQ(Settings().ReadSetting(Key::Ts), Value(std::int64_t{99}));
    EXPECT_EQ(store->GetString("Ts.unreadable"), "12x");
}

struct WrongSaveCase {
    const char* name;
    Key key;
    Value value;
};

class WrongSaveTest : public SettingsTest, public ::testing::WithParamInterface<WrongSaveCase> {};

// A refused save must leave the store without any key and log an error that names the key in
// quotes.
TEST_P(WrongSaveTest, AValueOfAnotherTypeIsLoggedAndNotStored) {
    Settings().SaveSetting(GetParam().key, GetParam().value);
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "'" + PlayerSettingComponent::GetSettingKey(GetParam().key) + "'"));
}

// A value is not converted even where it would fit: the text 250 and the Long 250 are both refused
// for an Int key, and the text true for a Bool key, although that is how a Bool is stored. An
// empty value is refused too and does not clear the key.
INSTANTIATE_TEST_SUITE_P(Settings, WrongSaveTest,
                         ::testing::Values(WrongSaveCase{"TextForInt", Key::Coins, std::string("250")},
                                           WrongSaveCase{"LongForInt", Key::Coins, std::int64_t{250}},
                                           WrongSaveCase{"IntForBool", Key::IsMusicOn, 1},
                                           WrongSaveCase{"TextForBool", Key::IsMusicOn, std::string("true")},
                                           WrongSaveCase{"IntForString", Key::PropInfos, 5},
                                           WrongSaveCase{"TextForLong", Key::InfinityLastTime, std::string("123")},
                                           WrongSaveCase{"FloatForInt", Key::Lives, 1.5f},
                                           WrongSaveCase{"Nothing", Key::Lives, std::monostate{}}),
                         [](const ::testing::TestParamInfo<WrongSaveCase>& info) { return info.param.name; });

// 50 has no entry in the key table, so its name is just the number as text. The read answers an
// empty value and the save stores nothing; together they account for the two errors, and asking
// for the name adds none.
TEST_F(SettingsTest, AKeyWithoutAnEntryIsLoggedAndReadsNull) {
    const auto unknown = static_cast<Key>(50);
    EXPECT_EQ(PlayerSettingComponent::GetSettingKey(unknown), "50");
    EXPECT_EQ(Settings().ReadSetting(unknown), Value());
    Settings().SaveSetting(unknown, 1);
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_EQ(Logs().Count(LogLevel::Error), 2);
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "没有此设置配置"));
}

// With nothing stored, the faulty entry gives 0 and one message, about the configuration. A save
// is refused, so the 3 has to be put into the store by hand. Reading it then still gives 0, now
// with a message about the type before the one about the configuration.
TEST_F(SettingsTest, AnEntryOfAnUnknownTypeReadsZeroWithItsMessages) {
    Settings().SettingDic[Key::Coins] = "Double/3";
    EXPECT_EQ(Settings().GetSettingValueType(Key::Coins), Type::None);
    EXPECT_EQ(Settings().ReadSetting(Key::Coins), Value(0));
    ASSERT_EQ(Logs().Lines().size(), 1u);
    EXPECT_EQ(Logs().Lines()[0].text, "设置配置错误！");

    Settings().SaveSetting(Key::Coins, 3);
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "找不到此设置类型！"));

    store->SetInt("Coins", 3);
    // Cleared so that the two lines counted below come from the next read alone.
    Logs().Clear();
    EXPECT_EQ(Settings().ReadSetting(Key::Coins), Value(0));
    ASSERT_EQ(Logs().Lines().size(), 2u);
    EXPECT_EQ(Logs().Lines()[0].text, "找不到此设置类型！");
    EXPECT_EQ(Logs().Lines()[1].text, "设置配置错误！");
}

// The entry StringInt/5 holds two type words and counts as String, so String is tested before Int.
// The Float entry shows a type that none of the default entries uses.
TEST_F(SettingsTest, TheTypeWordsAreTestedInTheTablesOrder) {
    Settings().SettingDic[Key::Coins] = "StringInt/5";
    EXPECT_EQ(Settings().GetSettingValueType(Key::Coins), Type::String);
    Settings().SettingDic[Key::Coins] = "Float/0.5";
    EXPECT_EQ(Settings().ReadSetting(Key::Coins), Value(0.5f));
}

TEST_F(SettingsTest, ReadingAsAnotherTypeIsLoggedAndAnswersTheEmptyValue) {
    // Coins has the default 100, so a conversion to bool would give true; false shows that the
    // empty value is answered instead.
    EXPECT_FALSE(Settings().ReadSetting<bool>(Key::Coins));
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "'Coins' is read as another type"));
}

}  // namespace
