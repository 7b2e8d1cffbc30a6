/*
 * Checks the typed key and value behaviour of PreferenceStore: defaults, round trips, type
 * changes, unusual keys and refused input. The parameterised tests run once on an in-memory store
 * and once on a file in a temporary folder, so both must answer alike. The tests after them cover
 * what depends on the backing: values that outlive the store object, two stores sharing one file,
 * and in-memory stores that share nothing.
 */
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/store/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace engine::store {
namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;
using testing::TempFolder;

enum class Backing { Memory, File };

// Every behaviour of the values holds for the in-memory store the tests use and for the real file.
class PreferenceStoreValues : public ::testing::TestWithParam<Backing> {
protected:
    void SetUp() override {
        store = GetParam() == Backing::Memory ? PreferenceStore::InMemory() : PreferenceStore::Open(folder.Path());
    }

    // Declared before store, so the store is destroyed first and closes its file before the folder
    // object goes.
    TempFolder folder;
    std::unique_ptr<PreferenceStore> store;
};

TEST_P(PreferenceStoreValues, AbsentKeysAnswerTheDefault) {
    EXPECT_EQ(store->GetInt("Coins", 100), 100);
    EXPECT_EQ(store->GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("PlayerInfoId", "StringNew"), "StringNew");
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->TypeOf("Coins"), StoredType::None);
    EXPECT_TRUE(store->Keys().empty());
    // A read never writes.
    EXPECT_FALSE(store->HasKey("Coins"));
}

TEST_P(PreferenceStoreValues, EachTypeRoundTripsItsExtremes) {
    const std::int32_t ints[] = {0, -1, 250, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t value : ints) {
        store->SetInt("i", value);
        // The default 7 is not among the stored values, so a failed read cannot pass for a good
        // one.
        EXPECT_EQ(store->GetInt("i", 7), value);
    }
    const float floats[] = {0.0f, -0.0f, 0.1f, -3.5e-12f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()};
    for (float value : floats) {
        store->SetFloat("f", value);
        EXPECT_EQ(store->GetFloat("f", 7.0f), value);
        // -0.0f and 0.0f compare equal, so a lost sign would slip through the check above.
        EXPECT_EQ(std::signbit(store->GetFloat("f", 7.0f)), std::signbit(value));
    }
    // The explicit length 10 (3 + 1 + 6 bytes) keeps the text after the NUL; built from the
    // pointer alone, the string would end at "nul".
    const std::string strings[] = {"", "[]", "{\"a\":[1,2]}", "Grüße 你好 😀",
                                   std::string("nul\0inside", 10), std::string(100000, 'x')};
    for (const std::string& value : strings) {
        store->SetString("s", value);
        EXPECT_EQ(store->GetString("s", "default"), value);
    }
    EXPECT_EQ(store->TypeOf("i"), StoredType::Int);
    EXPECT_EQ(store->TypeOf("f"), StoredType::Float);
    EXPECT_EQ(store->TypeOf("s"), StoredType::String);
}

TEST_P(PreferenceStoreValues, AnEmptyStringIsStoredNotAbsent) {
    store->SetString("PropInfos", "");
    EXPECT_TRUE(store->HasKey("PropInfos"));
    // The default differs from "", so this answer can only come from the stored value.
    EXPECT_EQ(store->GetString("PropInfos", "default"), "");
}

TEST_P(PreferenceStoreValues, HasAndDelete) {
    store->SetInt("Coins", 5);
    store->SetString("Name", "x");
    EXPECT_TRUE(store->HasKey("Coins"));
    store->DeleteKey("Coins");
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetInt("Coins", 100), 100);
    EXPECT_TRUE(store->HasKey("Name"));
    // Deleting an absent key is quiet.
    LogCapture log;
    store->DeleteKey("Coins");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_P(PreferenceStoreValues, AKeyReadAsAnotherTypeAnswersTheDefault) {
    store->SetInt("int", 3);
    store->SetFloat("float", 3.0f);
    store->SetString("string", "3");
    // No conversion is made, even where it would lose nothing: the int 3 is not read as 3.0f, nor
    // the text "3" as 3. Each default differs from the stored value, so a conversion would show.
    EXPECT_EQ(store->GetFloat("int", -9.0f), -9.0f);
    EXPECT_EQ(store->GetString("int", "dflt"), "dflt");
    EXPECT_EQ(store->GetInt("float", -9), -9);
    EXPECT_EQ(store->GetString("float", "dflt"), "dflt");
    EXPECT_EQ(store->GetInt("string", -9), -9);
    EXPECT_EQ(store->GetFloat("string", -9.0f), -9.0f);
    // The stored type is what lets the game tell an int stored as text.
    EXPECT_EQ(store->TypeOf("int"), StoredType::Int);
    EXPECT_EQ(store->TypeOf("float"), StoredType::Float);
    EXPECT_EQ(store->TypeOf("string"), StoredType::String);
}

TEST_P(PreferenceStoreValues, WritingAnotherTypeReplacesTheValueAndItsType) {
    store->SetInt("LevelId", 4);
    store->SetString("LevelId", "4");
    EXPECT_EQ(store->TypeOf("LevelId"), StoredType::String);
    // The earlier int 4 is gone and the text "4" is not parsed, so the answer is the default 1.
    EXPECT_EQ(store->GetInt("LevelId", 1), 1);
    EXPECT_EQ(store->GetString("LevelId"), "4");
    // One entry means the second write replaced the first and did not add another under its own
    // type.
    EXPECT_EQ(store->Keys().size(), 1u);
}

TEST_P(PreferenceStoreValues, KeysWithQuotesAndSqlRoundTrip) {
    const std::string keys[] = {
        "it's", "\"quoted\"", "'; DROP TABLE prefs; --", "a%_*?", "back\\slash", "new\nline", "", " ",
        "Robert'); DELETE FROM prefs WHERE ('1'='1", "ключ",
    };
    // Each key stores its own position, so two keys that were mixed up or merged would read back a
    // wrong number.
    int n = 0;
    for (const std::string& key : keys) store->SetInt(key, n++);
    n = 0;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->GetInt(key, -1), n++);
    }
    std::vector<std::string> listed = store->Keys();
    EXPECT_EQ(listed.size(), std::size(keys));
    // Keys answers in the order of std::string comparison, which goes byte by byte, so the
    // non-ASCII key comes after the ASCII ones.
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    // % and _ are wildcards in SQL's LIKE, and * and ? in GLOB, but here they are plain characters
    // and exactly one key goes.
    store->DeleteKey("a%_*?");
    EXPECT_EQ(store->Keys().size(), std::size(keys) - 1);
}

TEST_P(PreferenceStoreValues, BadInputIsRefusedWithAnError) {
    store->SetFloat("f", 1.0f);
    LogCapture log;
    // SQLite turns a bound NaN into NULL, so it could not be read back as a float. The write is
    // refused and the earlier 1.0f stays.
    store->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NaN"));
    EXPECT_EQ(store->GetFloat("f"), 1.0f);

    // The key is the three bytes a, NUL, b. Cut at the NUL it would become "a", which the HasKey
    // check below rules out. String values, unlike keys, may hold a NUL.
    const std::string nulKey("a\0b", 3);
    store->SetInt(nulKey, 1);
    EXPECT_EQ(store->GetInt(nulKey, 9), 9);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NUL"));
}

INSTANTIATE_TEST_SUITE_P(Backings, PreferenceStoreValues, ::testing::Values(Backing::Memory, Backing::File),
                         [](const auto& info) { return info.param == Backing::Memory ? "Memory" : "File"; });

TEST(PreferenceStoreFile, ValuesSurviveReopen) {
    TempFolder folder;
    {
        // The inner scope destroys this store, so the one opened below has to take its values from
        // the file.
        auto store = PreferenceStore::Open(folder.Path());
        store->SetInt("Coins", 250);
        store->SetFloat("Volume", 0.25f);
        store->SetString("Deacrations", "[{\"id\":3}]");
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
    }
    auto store = PreferenceStore::Open(folder.Path());
    EXPECT_EQ(store->FilePath(), folder.Path() / "prefs.sqlite3");
    EXPECT_EQ(store->GetInt("Coins"), 250);
    EXPECT_EQ(store->GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store->GetString("Deacrations"), "[{\"id\":3}]");
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Coins", "Deacrations", "Volume"}));
}

TEST(PreferenceStoreFile, TwoStoresOnOneFileSeeEachOthersWrites) {
    TempFolder folder;
    auto first = PreferenceStore::Open(folder.Path());
    auto second = PreferenceStore::Open(folder.Path());
    first->SetInt("Lives", 3);
    EXPECT_EQ(second->GetInt("Lives"), 3);
    // The first store wrote Lives itself and must still report it gone, so it cannot answer from a
    // memory of its own writes.
    second->DeleteKey("Lives");
    EXPECT_FALSE(first->HasKey("Lives"));
}

TEST(PreferenceStoreMemory, EachInMemoryStoreIsItsOwn) {
    auto first = PreferenceStore::InMemory();
    auto second = PreferenceStore::InMemory();
    first->SetInt("Coins", 1);
    EXPECT_FALSE(second->HasKey("Coins"));
    EXPECT_TRUE(first->FilePath().empty());
}

}  // namespace
}  // namespace engine::store
