/*
 * Checks the static helpers of Extensions: shuffling and sorting lists, measuring and cutting
 * text, writing numbers and dates, and shortcuts over transforms, components and animators. The
 * list, text and number tests call a helper and compare what it gives, often from a table of
 * cases. Tests that use the engine's shared random source seed it first, which makes their outcome
 * repeatable. The scene tests share a fixture that builds small object trees in a headless app,
 * where a frame has to be stepped before delayed removals and animator changes show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Extensions.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::DateTime;
using engine::core::GameObject;
using engine::core::LogLevel;
using engine::core::RectTransform;
using engine::core::Transform;
using engine::core::Vector3;

// --- lists ---------------------------------------------------------------------------------

std::vector<int> Iota(int n) {
    std::vector<int> list(static_cast<std::size_t>(n));
    // Each item equals its index, so a moved item shows at once and sorting restores the list
    // exactly.
    for (int i = 0; i < n; ++i) list[static_cast<std::size_t>(i)] = i;
    return list;
}

// With no item or a single one there is nothing to swap. The empty list goes through the unseeded
// form and the other through the seeded one.
TEST(ExtensionsShuffle, ShortListsStayAsTheyAre) {
    std::vector<int> empty;
    Extensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    Extensions::Shuffle(one, 3);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ExtensionsShuffle, SameSeedSamePermutationAndOtherSeedsDiffer) {
    std::vector<int> a = Iota(20), b = Iota(20), c = Iota(20);
    Extensions::Shuffle(a, 42);
    Extensions::Shuffle(b, 42);
    Extensions::Shuffle(c, 43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Sorting must give 0 to 19 back, which shows that the shuffle neither lost nor doubled an
    // item. It comes after the comparisons because it destroys the order they look at.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, Iota(20));
}

TEST(ExtensionsShuffle, UnseededDrawsFromTheEngineRandomSource) {
    engine::core::Random::Seed(5);
    std::vector<int> first = Iota(20), second = Iota(20);
    Extensions::Shuffle(first);
    Extensions::Shuffle(second);
    // Two calls in a row give different permutations (no per-call reseed from the clock)...
    EXPECT_NE(first, second);
    // ...and the same engine seed gives the same ones again.
    engine::core::Random::Seed(5);
    // Just the first shuffle after the seed can be compared with first, since a second one draws
    // from a source that has already moved on.
    std::vector<int> again = Iota(20);
    Extensions::Shuffle(again);
    EXPECT_EQ(again, first);
}

// Three items have 3 * 2 * 1 = 6 orders, and the sets keep the distinct ones. With 300 tries a
// fair shuffle practically cannot miss one, while a biased swap range that rules out some orders
// leaves a set short.
TEST(ExtensionsShuffle, ThreeItemsReachAllSixOrdersSeededAndUnseeded) {
    std::set<std::vector<int>> unseeded, seeded;
    engine::core::Random::Seed(9);
    for (int i = 0; i < 300; ++i) {
        std::vector<int> list = Iota(3);
        Extensions::Shuffle(list);
        unseeded.insert(list);
        list = Iota(3);
        // The loop index is the seed, so this half covers 300 different seeds and does not depend
        // on the engine's random source.
        Extensions::Shuffle(list, i);
        seeded.insert(list);
    }
    EXPECT_EQ(unseeded.size(), 6u);
    EXPECT_EQ(seeded.size(), 6u);
}

TEST(ExtensionsShuffle, TwoItemsSwapAboutHalfTheTime) {
    engine::core::Random::Seed(1);
    int swapped = 0;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> list{0, 1};
        Extensions::Shuffle(list);
        // After a swap the first item is 1, otherwise 0, so the sum counts the swaps.
        swapped += list[0];
    }
    // A fair shuffle gives about 1000 swaps with a standard deviation near 22, so the bounds lie
    // more than five deviations away on either side.
    EXPECT_GT(swapped, 880);
    EXPECT_LT(swapped, 1120);
}

TEST(ExtensionsSortDescend, GreatestFirst) {
    std::vector<int> numbers{3, 1, 2};
    Extensions::SortDescend(numbers);
    EXPECT_EQ(numbers, (std::vector<int>{3, 2, 1}));
    std::vector<std::string> words{"b", "c", "a"};
    Extensions::SortDescend(words);
    EXPECT_EQ(words, (std::vector<std::string>{"c", "b", "a"}));
}

// --- text measures ------------------------------------------------------------------------

TEST(ExtensionsText, LengthASCIIEncoding) {
    // In these cases an ASCII character counts 1 and one outside ASCII counts 3, however many
    // bytes it takes. A question mark also counts 3, so "ab?" gives 1 + 1 + 3 = 5. A byte that is
    // not valid UTF-8 counts 3 as well.
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"", 0},
        {"ab?", 5},
        {"abc", 3},
        {"é", 3},
        {"日本", 6},
        {"😀", 3},      // one character
        {"a\xFF!", 5},  // a bad byte
    };
    for (const auto& c : cases) EXPECT_EQ(Extensions::LengthASCIIEncoding(c.text), c.expected) << c.text;
}

// Well-formed UTF-8: lead bytes, continuation counts, no overlong forms, surrogates or values past U+10FFFF.
bool IsValidUtf8(const std::string& text) {
    // At the top of the loop i stands on the first byte of a character, as the step at the end
    // skips the whole sequence.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // C0 and C1 could start only overlong forms, and F5 and above would pass U+10FFFF. These
        // and stray continuation bytes get length 0.
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        // This has to come before the inner loop, which would otherwise read past the end of a
        // text that stops inside a character.
        if (length == 0 || i + length > text.size()) return false;
        // Keeps the value bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three
        // and 0x07 for four.
        char32_t value = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. For E6 97 A5 the value goes from 0x6 to 0x197
            // and then to 0x65E5.
            value = value << 6 | (next & 0x3F);
        }
        // Indexed by the sequence length, so entry 0 is just filler. A smaller value would have
        // fitted in fewer bytes: E0 80 80 decodes to 0, below 0x800, and is refused as overlong.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < smallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

TEST(ExtensionsText, SubASCIIEncodingString) {
    // The widths differ from those of LengthASCIIEncoding: é takes 1 here and 日 takes 2. A
    // character that would pass len is left out whole, so the result may be narrower than len. A
    // negative len gives an empty text.
    struct Case {
        const char* text;
        int len;
        const char* expected;
    };
    const Case cases[] = {
        {"", 3, ""},
        {"abc", 3, "abc"},      // fits in bytes: returned whole
        {"abcdef", 4, "abcd"},  // stops after reaching len
        {"日本語", 5, "日本"},  // the third would pass 5
        {"日本語", 4, "日本"},
        {"a日本", 4, "a日"},    // 1 + 2, then 5 would pass
        {"éééé", 3, "ééé"},     // é weighs 1 but is 2 bytes
        {"a😀b", 4, "a"},       // the emoji is two wide units: 1 + 4 passes 4
        {"a😀b", 5, "a😀"},
        {"abc", -1, ""},
    };
    for (const auto& c : cases) {
        const std::string cut = Extensions::SubASCIIEncodingString(c.text, c.len);
        EXPECT_EQ(cut, c.expected) << c.text << " / " << c.len;
        EXPECT_TRUE(IsValidUtf8(cut)) << c.text;
    }
}

// The exclamation mark in the bad-byte text also ends the hex escape; without it the letters b to
// f would be read as further hex digits.
TEST(ExtensionsText, SubASCIIEncodingStringNeverCutsInsideACharacter) {
    // The widths are 1, 2, 4, 1, 2, 1 and 1, 12 in all, so lengths from 0 to 20 reach each
    // possible cut and go on past the full text.
    const std::string text = "x日😀y本éz";
    for (int len = 0; len <= 20; ++len) {
        const std::string cut = Extensions::SubASCIIEncodingString(text, len);
        EXPECT_TRUE(IsValidUtf8(cut)) << len;
        // Whatever the length, the cut must be an unchanged beginning of the text.
        EXPECT_EQ(text.compare(0, cut.size(), cut), 0) << len;
    }
    // A bad byte in a text that must be cut comes out as a replacement character.
    EXPECT_EQ(Extensions::SubASCIIEncodingString("\xFF!bcdef", 3), "\xEF\xBF\xBD!");
}

// Separators at the start, at the end or in a row would make empty parts, and these are left out.
// The last case passes the separator as a single code point although it takes three bytes in
// UTF-8, so a match on single bytes would not do.
TEST(ExtensionsText, SplitCharDropsEmptyParts) {
    EXPECT_EQ(Extensions::SplitChar(",a,,b,", ','), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Extensions::SplitChar("1|2|3", '|'), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(Extensions::SplitChar("", ',').empty());
    EXPECT_EQ(Extensions::SplitChar("甲，乙", U'，'), (std::vector<std::string>{"甲", "乙"}));
}

// --- numbers and dates -------------------------------------------------------------------

TEST(ExtensionsTexts, NumberAndTimeTexts) {
    // Holds the finished text rather than the input, so that helpers with different parameters fit
    // into one table.
    struct Case {
        std::string actual;
        const char* expected;
    };
    // Price limits are exclusive: 1000 stays as it is and 1001 becomes 1.0k, while negative
    // amounts are not shortened. Cash is given in cents. 3723 seconds are 1 * 3600 + 2 * 60 + 3;
    // hours are not padded and may pass 24, and the short forms drop them. Fractions of a second
    // are cut off, so 3723.9 still ends in 03. ToPercentageW takes hundredths of a percent, so
    // 1234 gives 12.34%.
    const Case cases[] = {
        {Extensions::ToPriceString(1000), "1000"},
        {Extensions::ToPriceString(-5000), "-5000"},
        {Extensions::ToPriceString(1001), "1.0k"},
        {Extensions::ToPriceString(1500), "1.5k"},
        {Extensions::ToPriceString(1000000), "1000.0k"},
        {Extensions::ToPriceString(1000001), "1.0m"},
        {Extensions::ToPriceString(2500000), "2.5m"},
        {Extensions::ToPriceString(1000000000), "1000.0m"},
        {Extensions::ToPriceString(1000000001), "1.0g"},
        {Extensions::ToPriceString(25900000000), "25.9g"},
        {Extensions::ToCoinPrice(250), "c   250"},
        {Extensions::ToCashString(1205, true), "$12.05"},
        {Extensions::ToCashString(5, false), "0.05"},
        {Extensions::ToCashString(99900, true), "$999.00"},
        {Extensions::SecondsToTimeString(3723, " "), "1 : 02 : 03"},
        {Extensions::SecondsToTimeString(3723, ""), "1:02:03"},
        {Extensions::SecondsToTimeString(360000, ""), "100:00:00"},
        {Extensions::MillisecondToTimeString(3723999, ""), "1:02:03"},
        {Extensions::SecondsToShortTimeString(3723), "02:03"},
        {Extensions::SecondsToShortTimeString(59), "00:59"},
        {Extensions::ToTimeString(3723.9f), "1:02:03"},
        {Extensions::ToShortTimeString(3723.9f), "02:03"},
        {Extensions::ToPercentage(0.1234f), "12.34%"},
        {Extensions::ToPercentage(0.5f), "50.00%"},
        {Extensions::ToPercentage(0.00001f), "0.01%"},  // rounded up
        {Extensions::ToPercentage(1.0f), "100.00%"},
        {Extensions::ToPercentageW(5), "0.05%"},
        {Extensions::ToPercentageW(1234), "12.34%"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Dates with slashes are read month first unless they begin with the year, so 03/05/2024 is 5
// March. A time of day is accepted and left out of the result.
TEST(ExtensionsTexts, JapanTime) {
    engine::core::LogCapture logs;
    EXPECT_EQ(Extensions::ToJapanTime("03/05/2024 14:07:09"), "2024年3月5日");
    EXPECT_EQ(Extensions::ToJapanTime("2024-12-31"), "2024年12月31日");
    EXPECT_EQ(Extensions::ToJapanTime("2024/1/2 3:04:05"), "2024年1月2日");
    // Read before the bad inputs, since the count adds up: zero here shows that the three good
    // dates logged nothing.
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
    EXPECT_EQ(Extensions::ToJapanTime("soon"), "");
    // Well formed, but February has no 30th day, so it fails like a text that is no date at all.
    EXPECT_EQ(Extensions::ToJapanTime("02/30/2024"), "");
    EXPECT_EQ(logs.Count(LogLevel::Error), 2);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "'soon' is not a date"));
}

TEST(ExtensionsDates, DayAndMonthCounts) {
    struct Case {
        DateTime time;
        int day;
        int month;
    };
    // Days are cut toward zero, so day 0 reaches from just after midnight on 31 December 1969 to
    // the end of 1 January 1970. Months count from 1 for January 1970: March 2024 is 54 * 12 + 3 =
    // 651, and December 1969 is 0.
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0, 0}, 0, 1},
        {{1970, 1, 1, 23, 59, 59, 999}, 0, 1},
        {{1970, 1, 2, 0, 0, 0, 0}, 1, 1},
        {{1970, 12, 31, 12, 0, 0, 0}, 364, 12},
        {{1971, 1, 1, 0, 0, 0, 0}, 365, 13},
        {{1969, 12, 31, 12, 0, 0, 0}, 0, 0},  // half a day before: cut toward zero
        {{1969, 12, 31, 0, 0, 0, 0}, -1, 0},
        {{2024, 3, 5, 14, 7, 9, 42}, 19787, 651},
    };
    for (const auto& c : cases) {
        // Adds the date to the failure messages of both checks below, which otherwise would not
        // tell which row went wrong.
        SCOPED_TRACE(std::to_string(c.time.year) + "-" + std::to_string(c.time.month) + "-" +
                     std::to_string(c.time.day));
        EXPECT_EQ(Extensions::DaySince1970(c.time), c.day);
        EXPECT_EQ(Extensions::MonthSince1970(c.time), c.month);
    }
}

// Angles above 180 have 360 taken off, so 181 gives -179. The limit of 180 and negative angles
// stay as they are.
TEST(ExtensionsNumbers, AngleBelow180) {
    EXPECT_EQ(Extensions::GetAngleBelow180(180), 180);
    EXPECT_EQ(Extensions::GetAngleBelow180(181), -179);
    EXPECT_EQ(Extensions::GetAngleBelow180(-90), -90);
    EXPECT_EQ(Extensions::GetAngleBelow180(359), -1);
}

TEST(ExtensionsNumbers, DeltaStaysWithinItsRange) {
    engine::core::Random::Seed(3);
    // Both start outside the range of 8 to 12, so the first draw replaces them.
    float low = 100, high = 0;
    for (int i = 0; i < 1000; ++i) {
        const float value = Extensions::Delta(10, 2);
        low = std::min(low, value);
        high = std::max(high, value);
        // The second argument is a share of the first: half of 10 is 5, hence 5 to 15. Delta above
        // takes an absolute distance.
        const float percent = Extensions::DeltaPercent(10, 0.5f);
        EXPECT_GE(percent, 5);
        EXPECT_LE(percent, 15);
    }
    EXPECT_GE(low, 8);
    EXPECT_LE(high, 12);
    // The draws spread over the range, not a constant.
    EXPECT_LT(low, 8.5f);
    // Each of these outer bands is an eighth of the range, so 1000 even draws practically cannot
    // miss one.
    EXPECT_GT(high, 11.5f);
}

// --- scene helpers ------------------------------------------------------------------------

class ExtensionsScene : public ::testing::Test {
protected:
    // Without a parent the object is created at the top of the scene.
    GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? &parent->transform() : nullptr);
    }
    GameObject& MakeRect(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::CreateWithRectTransform(name, parent ? &parent->transform() : nullptr);
    }
    // The cast is unchecked, so pass only objects made by MakeRect; those from Make are not
    // created with a RectTransform.
    static RectTransform& Rect(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

    support::HeadlessApp app;
};

// Compares with a tolerance, as world values pass through the parent's scale and rotation and pick
// up rounding errors.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ExtensionsScene, FindChildRecursiveTriesThePathThenSearchesDepthFirst) {
    GameObject& root = Make("Root");
    GameObject& a = Make("A", &root);
    GameObject& a1 = Make("Target", &a);
    GameObject& b = Make("B", &root);
    GameObject& b1 = Make("Target", &b);
    GameObject& deep = Make("Deep", &a1);

    // Root has no direct child of this name, so the search goes down and meets the one under A
    // before the one under B.
    EXPECT_EQ(Extensions::FindChildRecursive(root.transform(), "Target"), &a1.transform());
    // As a path from Root this names the second Target, which the plain name cannot reach.
    EXPECT_EQ(Extensions::FindChildRecursive(root.transform(), "B/Target"), &b1.transform());
    EXPECT_EQ(Extensions::FindChildRecursive(root.transform(), "Deep"), &deep.transform());
    // No such path starts at Root, but one starts at A, so the path has to be tried again further
    // down the tree.
    EXPECT_EQ(Extensions::FindChildRecursive(root.transform(), "Target/Deep"), &deep.transform());
    EXPECT_EQ(Extensions::FindChildRecursive(root.transform(), "Missing"), nullptr);
}

// An empty component type that the tests attach themselves, so a lookup can find just what they
// added.
class Marker : public engine::core::Behaviour {};

TEST_F(ExtensionsScene, ComponentLookupsByChildName) {
    GameObject& root = Make("Root");
    // Middle puts the child two levels down, where a search of the direct children alone would
    // miss it.
    GameObject& child = Make("Child", &Make("Middle", &root));
    Marker& marker = child.AddComponent<Marker>();

    EXPECT_EQ(Extensions::FindComponentRecursive<Marker>(root, "Child"), &marker);
    EXPECT_EQ(Extensions::GetComponentInChildren<Marker>(root.transform(), "Child"), &marker);
    EXPECT_EQ(Extensions::GetComponentInChildren<Marker>(root.transform(), "Nobody"), nullptr);
    // Read before the last lookup: GetComponentInChildren gives null without an error, whereas
    // FindComponentRecursive also logs one.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);

    EXPECT_EQ(Extensions::FindComponentRecursive<Marker>(root.transform(), "Nobody"), nullptr);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "'Root' has no descendant 'Nobody'"));
}

TEST_F(ExtensionsScene, AddSingleComponentToChildReplacesTheOldOnesAtFrameEnd) {
    GameObject& root = Make("Root");
    GameObject& child = Make("Child", &root);
    // A Ref turns false once its component is destroyed, so it can be tested after the frame, when
    // a plain pointer would dangle. Two components are added to show that more than the first is
    // removed.
    engine::core::Ref<Marker> first = &child.AddComponent<Marker>();
    engine::core::Ref<Marker> second = &child.AddComponent<Marker>();

    Marker* fresh = Extensions::AddSingleComponentToChild<Marker>(root.transform(), "Child");
    ASSERT_NE(fresh, nullptr);
    engine::core::Ref<Marker> kept = fresh;
    // The old components are removed at the end of the frame, so one must pass before the Refs can
    // tell which survived.
    app.StepFrames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    ASSERT_TRUE(kept);
    EXPECT_EQ(child.GetComponents<Marker>(), std::vector<Marker*>{kept.Get()});
    EXPECT_EQ(Extensions::AddSingleComponentToChild<Marker>(root.transform(), "Nobody"), nullptr);
}

TEST_F(ExtensionsScene, ResetParentNormalizedOrKeepingTheWorldPosition) {
    GameObject& parent = Make("Parent");
    parent.transform().SetLocalPosition({10, 20, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = Make("Child");
    child.transform().SetLocalPosition({5, 5, 1});
    child.transform().SetLocalScale({3, 3, 3});
    child.transform().SetLocalEulerAngles({0, 0, 45});

    // With false the child stays where it is in the world. Under this parent its local position
    // becomes ((5 - 10) / 2, (5 - 20) / 2, 1) = (-2.5, -7.5, 1).
    Extensions::ResetParent(child.transform(), &parent.transform(), false);
    EXPECT_EQ(child.transform().parent(), &parent.transform());
    ExpectNear(child.transform().position(), {5, 5, 1});

    // The parent is already set, yet the local values are still reset, which puts the child at the
    // parent's own position.
    Extensions::ResetParent(child.transform(), &parent.transform(), true);
    ExpectNear(child.transform().localPosition(), {0, 0, 0});
    ExpectNear(child.transform().localScale(), {1, 1, 1});
    ExpectNear(child.transform().localEulerAngles(), {0, 0, 0});
    ExpectNear(child.transform().position(), {10, 20, 0});
}

TEST_F(ExtensionsScene, ResetParentOfARectTransformZeroesTheAnchoredPosition) {
    GameObject& parent = MakeRect("Parent");
    GameObject& child = MakeRect("Child");
    // With both anchors in a corner the anchored and the local position differ, so the test can
    // tell which of them is set to zero.
    Rect(child).SetAnchorMin({0, 0});
    Rect(child).SetAnchorMax({0, 0});
    Rect(child).SetAnchoredPosition({30, 40});
    Rect(child).SetLocalScale({2, 2, 2});

    Extensions::ResetParent(Rect(child), &parent.transform(), true);
    EXPECT_EQ(Rect(child).anchoredPosition(), (engine::core::Vector2{0, 0}));
    ExpectNear(Rect(child).localScale(), {1, 1, 1});
    // The anchors stay at the parent's lower left, so the local position is not zero.
    ExpectNear(Rect(child).localPosition(), {-50, -50, 0});
}

TEST_F(ExtensionsScene, PositionScaleAndAngleSetters) {
    GameObject& parent = Make("Parent");
    parent.transform().SetLocalPosition({100, 0, 0});
    Transform& t = Make("Child", &parent).transform();
    t.SetLocalPosition({1, 2, 3});

    // SetX works in world space: with the parent at x = 100, world 150 is local 50.
    Extensions::SetX(t, 150);
    ExpectNear(t.position(), {150, 2, 3});
    ExpectNear(t.localPosition(), {50, 2, 3});
    Extensions::SetY(t, -4);
    Extensions::SetZ(t, 7);
    ExpectNear(t.position(), {150, -4, 7});
    // Takes x and y from the vector and keeps the old z, so 7 stays and 99 is ignored.
    Extensions::SetPosition2D(t, Vector3{110, 9, 99});
    ExpectNear(t.position(), {110, 9, 7});

    Extensions::SetLocalX(t, 1);
    Extensions::SetLocalY(t, 2);
    Extensions::SetLocalZ(t, 3);
    ExpectNear(t.localPosition(), {1, 2, 3});
    // The Move calls add to the current value instead of replacing it: x goes 1 + 1 + 10 = 12, y 2
    // + 1 + 20 = 23 and z 3 + 1 + 30 = 34.
    Extensions::MoveLocalX(t, 1);
    Extensions::MoveLocalY(t, 1);
    Extensions::MoveLocalZ(t, 1);
    Extensions::MoveLocalXYZ(t, 10, 20, 30);
    ExpectNear(t.localPosition(), {12, 23, 34});

    Extensions::SetLocalScaleX(t, 2);
    Extensions::SetLocalScaleY(t, 3);
    Extensions::SetLocalScaleZ(t, 4);
    ExpectNear(t.localScale(), {2, 3, 4});

    t.SetLocalEulerAngles({10, 20, 30});
    // Setting one angle must leave the other two, so they start from different values that are not
    // zero.
    Extensions::SetLocalEulerAngleZ(t, 90);
    ExpectNear(t.localEulerAngles(), {10, 20, 90});
    Extensions::SetLocalEulerAngleX(t, 1);
    Extensions::SetLocalEulerAngleY(t, 2);
    ExpectNear(t.localEulerAngles(), {1, 2, 90});
}

TEST_F(ExtensionsScene, LookAt2DPointsTheUpDirectionAtTheTarget) {
    GameObject& parent = Make("Parent");
    // The turned parent makes local and world angles differ, which shows that the aim is worked
    // out in world space.
    parent.transform().SetLocalEulerAngles({0, 0, 30});
    Transform& t = Make("Child", &parent).transform();
    GameObject& target = Make("Target");
    target.transform().SetLocalPosition({0, 10, 0});

    Extensions::LookAt2D(t, target.transform());
    EXPECT_NEAR(t.eulerAngles().z, 0, 1e-3f);
    // The target lies to the right, so up must turn by -90 in the world. Less the parent's 30 that
    // is -120 locally.
    Extensions::LookAt2D(t, Vector3{10, 0, 0});
    EXPECT_NEAR(t.eulerAngles().z, -90, 1e-3f);
    EXPECT_NEAR(t.localEulerAngles().z, -120, 1e-3f);
    // A target to the left needs 90, and the last argument is added on top: 90 + 15 = 105.
    Extensions::LookAt2D(t, Vector3{-10, 0, 0}, 15);
    EXPECT_NEAR(t.eulerAngles().z, 105, 1e-3f);
}

TEST_F(ExtensionsScene, WorldRectAndOverlaps) {
    GameObject& a = MakeRect("A");
    Rect(a).SetLocalPosition({10, 20, 0});
    Rect(a).SetSizeDelta({100, 50});
    const engine::core::Rect world = Extensions::WorldRect(Rect(a));
    EXPECT_EQ(world, (engine::core::Rect{60, -5, 100, 50}));

    GameObject& b = MakeRect("B");
    Rect(b).SetSizeDelta({100, 50});
    // Both are 100 wide, so centres 99 apart overlap by 1. At 110 below they are exactly 100
    // apart, and touching edges do not count.
    Rect(b).SetLocalPosition({109, 20, 0});
    EXPECT_TRUE(Extensions::Overlaps(Rect(a), Rect(b)));
    Rect(b).SetLocalPosition({110, 20, 0});  // edges touch
    EXPECT_FALSE(Extensions::Overlaps(Rect(a), Rect(b)));

    // A mirrored rectangle has a negative width; only allowInverse turns it round.
    Rect(b).SetLocalPosition({160, 20, 0});
    Rect(b).SetLocalScale({-1, 1, 1});
    // Leaving the last argument out gives the same answer as passing false.
    EXPECT_FALSE(Extensions::Overlaps(Rect(a), Rect(b)));
    EXPECT_FALSE(Extensions::Overlaps(Rect(a), Rect(b), false));
    EXPECT_TRUE(Extensions::Overlaps(Rect(a), Rect(b), true));
}

TEST_F(ExtensionsScene, AnimatorQueries) {
    auto controller = std::make_shared<engine::anim::AnimatorController>("window");
    // A failed step ends the test here, since later steps build on earlier ones: the states name
    // clips, and the transition names both states and the trigger.
    ASSERT_TRUE(controller->AddParameter({"Show", engine::anim::AnimatorParameterType::Trigger}));
    ASSERT_TRUE(controller->AddParameter({"Speed", engine::anim::AnimatorParameterType::Float}));
    // The two lengths differ, so a returned length tells which clip it came from.
    ASSERT_TRUE(controller->AddClip(engine::anim::AnimationClip("Idle", 0.5f)));
    ASSERT_TRUE(controller->AddClip(engine::anim::AnimationClip("Open", 1.25f)));
    ASSERT_TRUE(controller->AddState("Idle", "Idle"));
    ASSERT_TRUE(controller->AddState("Open", "Open"));
    ASSERT_TRUE(controller->AddTransition({"Idle", "Open", {{"Show"}}, std::nullopt, true}));

    auto& animator = Make("Window").AddComponent<engine::anim::Animator>();
    animator.SetController(controller);
    using Type = engine::anim::AnimatorParameterType;
    EXPECT_TRUE(Extensions::HasParameter(animator, "Show", Type::Trigger));
    // Name and type must both match; a trigger is not found when asked for as a Bool.
    EXPECT_FALSE(Extensions::HasParameter(animator, "Show", Type::Bool));
    EXPECT_TRUE(Extensions::HasParameter(animator, "Speed", Type::Float));
    EXPECT_FALSE(Extensions::HasParameter(animator, "Missing", Type::Trigger));
    EXPECT_FLOAT_EQ(Extensions::GetAnimationClipLength(animator, "Open"), 1.25f);
    EXPECT_FLOAT_EQ(Extensions::GetAnimationClipLength(animator, "Close"), 0);

    // The animator has to run a frame before it plays a state whose clip can be asked for.
    app.StepFrames(1);
    EXPECT_FLOAT_EQ(Extensions::GetCurAnimationClipLength(animator), 0.5f);
    // The trigger takes effect in the next frame. The change to Open is complete by then, so no
    // next clip is left and its length is 0.
    animator.SetTrigger("Show");
    app.StepFrames(1);
    EXPECT_FLOAT_EQ(Extensions::GetCurAnimationClipLength(animator), 1.25f);
    EXPECT_FLOAT_EQ(Extensions::GetNextAnimatorClipInfo(animator), 0);

    // An animator without a controller must answer false and 0 rather than fail.
    auto& bare = Make("Bare").AddComponent<engine::anim::Animator>();
    EXPECT_FALSE(Extensions::HasParameter(bare, "Show", Type::Trigger));
    EXPECT_FLOAT_EQ(Extensions::GetAnimationClipLength(bare, "Open"), 0);
}

}  // namespace
