/*
 * Checks the conversion between C++ records and JSON text in both directions, using two small
 * record types that list their own members. Writing must give an exact compact text, while reading
 * tolerates unknown and missing keys but refuses values of the wrong type or range. A refused text
 * yields no record and fills the error string, which names the place by its path in the record or
 * by its byte.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/JsonRecord.h"

namespace {

// The gap between the values shows that an enum is written as its number: Gold becomes 2, not its
// position 1.
enum class Kind { None = 0, Gold = 2 };

// count starts at 1 and not 0, so a key missing from the text can be told apart from a member that
// was merely zeroed.
struct Item {
    int id = 0;
    int count = 1;
    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &Item::id), JsonRecord::Field("count", &Item::count));
    }
};

// Properties first (one read-only), then fields, each in declaration order.
class Bag {
public:
    int Total() const { return total; }
    void SetTotal(int value) { total = value; }
    std::string Label() const { return "bag" + std::to_string(total); }

    std::string owner = "nobody";
    std::vector<Item> items;
    std::map<int, std::string> notes;
    std::optional<Item> spare;
    std::int64_t stamp = 0;
    float scale = 1;
    bool open = false;
    Kind kind = Kind::None;

    // The order of this tuple is the order of the written keys. Label has no setter, so it is
    // written but a value for it in the text is passed over.
    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Property<Bag>("Total", &Bag::Total, &Bag::SetTotal),
                               JsonRecord::Property<Bag>("Label", &Bag::Label), JsonRecord::Field("owner", &Bag::owner),
                               JsonRecord::Field("items", &Bag::items), JsonRecord::Field("notes", &Bag::notes),
                               JsonRecord::Field("spare", &Bag::spare), JsonRecord::Field("stamp", &Bag::stamp),
                               JsonRecord::Field("scale", &Bag::scale), JsonRecord::Field("open", &Bag::open),
                               JsonRecord::Field("kind", &Bag::kind));
    }

private:
    int total = 0;
};

// Map keys come out in numeric order, 2 before 10, although as texts "10" would sort first. An
// empty optional is written as null, and the float 0.1f as 0.1 without the extra digits it would
// show as a double.
TEST(JsonRecordTest, WritesCompactTextInTheListedOrder) {
    Bag bag;
    bag.SetTotal(3);
    bag.owner = "Ann";
    bag.items = {{4, 2}, {7, 1}};
    bag.notes = {{2, "b"}, {10, "a"}};
    bag.stamp = 1709640000123;
    bag.scale = 0.1f;
    bag.open = true;
    bag.kind = Kind::Gold;
    EXPECT_EQ(JsonRecord::ToText(bag),
              R"({"Total":3,"Label":"bag3","owner":"Ann","items":[{"id":4,"count":2},{"id":7,"count":1}],)"
              R"("notes":{"2":"b","10":"a"},"spare":null,"stamp":1709640000123,"scale":0.1,"open":true,"kind":2})");
}

// Bag has no comparison of its own, so the two records are compared through their texts; this
// covers the private total as well, by way of Total and Label.
TEST(JsonRecordTest, WhatIsWrittenReadsBackTheSame) {
    Bag bag;
    bag.SetTotal(9);
    bag.items = {{1, 5}};
    bag.spare = Item{8, 8};
    bag.notes = {{-3, "minus"}};
    bag.scale = 2.5f;
    std::string error;
    const auto back = JsonRecord::Parse<Bag>(JsonRecord::ToText(bag), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(JsonRecord::ToText(*back), JsonRecord::ToText(bag));
}

// A null for owner or Total counts like a missing key and leaves the default in place instead of
// causing a type error.
TEST(JsonRecordTest, UnknownKeysAreIgnoredAndMissingOnesKeepTheDefault) {
    std::string error;
    const auto bag = JsonRecord::Parse<Bag>(
        R"({"Label":"ignored","extra":[1,2],"items":[{"id":3}],"owner":null,"Total":null,"spare":null})", error);
    ASSERT_TRUE(bag) << error;
    EXPECT_EQ(bag->owner, "nobody");
    EXPECT_EQ(bag->Total(), 0);
    ASSERT_EQ(bag->items.size(), 1u);
    EXPECT_EQ(bag->items[0].id, 3);
    EXPECT_EQ(bag->items[0].count, 1) << "a missing key keeps the record's default";
}

// A list may stand at the top level, without a record around it. Parse returns an optional, so a
// failed read would not equal even the empty list.
TEST(JsonRecordTest, ListsOfNumbersAndEmptyLists) {
    std::string error;
    EXPECT_EQ(JsonRecord::Parse<std::vector<int>>("[]", error), std::vector<int>{});
    EXPECT_EQ(JsonRecord::Parse<std::vector<int>>("[3,1,2]", error), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(JsonRecord::ToText(std::vector<int>{3, 1}), "[3,1]");
}

// A text that must be refused, with the complete error expected for it.
struct BadCase {
    const char* name;
    const char* text;
    const char* error;
};

class JsonRecordBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(JsonRecordBadTest, TextThatDoesNotFitIsRefusedNamingThePlace) {
    std::string error;
    EXPECT_FALSE(JsonRecord::Parse<Bag>(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
}

// Paths join members with dots and give list positions in brackets from 0, while bytes count from
// 1: "{oops" fails at its second byte. 4294967296 is 2 to the power of 32 and would become 0 if it
// were simply cut to 32 bits, so the range has to be checked before the value is stored.
INSTANTIATE_TEST_SUITE_P(
    Records, JsonRecordBadTest,
    ::testing::Values(BadCase{"NotJson", "{oops", "not valid JSON (at byte 2)"},
                      BadCase{"Empty", "", "not valid JSON (at byte 1)"},
                      BadCase{"NotAnObject", "[1]", "the value should be an object"},
                      BadCase{"TextForANumber", R"({"items":[{"id":"7"}]})", "'items[0].id' should be a whole number"},
                      BadCase{"Fraction", R"({"items":[{"id":1.5}]})", "'items[0].id' should be a whole number"},
                      BadCase{"OutOfRange", R"({"Total":4294967296})", "'Total' should be a smaller number"},
                      BadCase{"NegativeOutOfRange", R"({"Total":-4294967296})", "'Total' should be a number in range"},
                      BadCase{"NumberForABool", R"({"open":1})", "'open' should be true or false"},
                      BadCase{"NumberForAText", R"({"owner":5})", "'owner' should be a text"},
                      BadCase{"BadMapKey", R"({"notes":{"x":"a"}})", "'notes.x' should be a whole-number key"},
                      BadCase{"ObjectForAList", R"({"items":{}})", "'items' should be a list"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// The value decides, not the notation: 3.0 and 1e3 are whole and fit an integer, while 1.5 is
// refused in the cases above.
TEST(JsonRecordTest, AWholeNumberWrittenWithAFractionPartStillReads) {
    std::string error;
    const auto bag = JsonRecord::Parse<Bag>(R"({"Total":3.0,"stamp":1e3})", error);
    ASSERT_TRUE(bag) << error;
    EXPECT_EQ(bag->Total(), 3);
    EXPECT_EQ(bag->stamp, 1000);
}

// An error may end up in a log, so it must give the place only and none of the contents, even when
// the broken part follows a complete value.
TEST(JsonRecordTest, AnErrorNeverQuotesTheText) {
    std::string error;
    EXPECT_FALSE(JsonRecord::Parse<Bag>(R"({"owner":"secret-token", oops})", error));
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;
}

}  // namespace
