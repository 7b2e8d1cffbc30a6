/*
 * Checks how a filter named in a package description ends up on the built child. Pack writes a
 * small package with the filter key spliced in; the parameterized test builds it once per key and
 * looks at the icon's filter. A second fixture compares two instances of the same button, and the
 * last test feeds the parser a name it does not know.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/toolkit/BlurFilter.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/ColorFilter.h"
#include "engine/toolkit/PackageParser.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::Color;
using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::toolkit::BlurFilter;
using engine::toolkit::Button;
using engine::toolkit::ColorFilter;
using engine::toolkit::Component;
using engine::toolkit::Element;
using engine::toolkit::Package;
using engine::toolkit::PackageParser;

// A button whose loader "icon" takes the filter under test, and a component holding two of them.
std::string Pack(const std::string& filterKey) {
    // The key goes in right after the icon's height, so a non-empty one must bring its own leading
    // comma: `, "filter": "blur"` completes the child object, and an empty one leaves it without
    // the key. Room places Btn twice, as "a" and "b".
    return R"({"name": "Test", "id": "filt0001", "items": [
  {"id": "b1", "name": "Btn", "type": "component", "extension": "button", "width": 80, "height": 80,
   "controllers": [{"name": "button", "pages": ["up", "down"]}],
   "children": [{"name": "icon", "kind": "loader", "width": 80, "height": 80)" +
           filterKey + R"(}]},
  {"id": "r1", "name": "Room", "type": "component", "width": 300, "height": 200,
   "children": [{"name": "a", "kind": "component", "src": "Btn"},
                {"name": "b", "kind": "component", "src": "Btn", "x": 100}]}]})";
}

enum class Expect { None, Color, Blur };

struct FilterCase {
    const char* key;  // appended to the icon child
    Expect expect;
};

// Adds the parameter to the toolkit fixture, whose AddJson loads the package each case needs.
class ChildFilterTest : public toolkit_test::ToolkitTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ChildFilterTest, TheIconIsBuiltWithTheFilterItNames) {
    const FilterCase& c = GetParam();
    ASSERT_NE(AddJson(Pack(c.key)), nullptr);
    const auto room = Package::CreateObject("Test", "Room");
    ASSERT_NE(room, nullptr);
    // A cast to a reference throws when the type is wrong, so a button built as something else
    // fails the test here.
    auto& a = dynamic_cast<Component&>(*static_cast<Component&>(*room).GetChild("a"));
    const Element* icon = a.GetChild("icon");
    ASSERT_NE(icon, nullptr);
    switch (c.expect) {
        // A missing key and the word "none" both come to a null filter.
        case Expect::None: EXPECT_EQ(icon->filter(), nullptr); break;
        case Expect::Color: {
            // The pointer cast gives null both for no filter and for one of another kind, so the
            // assertion below covers the two.
            const auto* filter = dynamic_cast<const ColorFilter*>(icon->filter().get());
            ASSERT_NE(filter, nullptr);
            // Neutral until code adjusts it.
            const Color tint{0.2f, 0.4f, 0.6f, 1};
            const Color shown = filter->Apply(tint);
            EXPECT_NEAR(shown.r, tint.r, 1e-5f);
            EXPECT_NEAR(shown.g, tint.g, 1e-5f);
            EXPECT_NEAR(shown.b, tint.b, 1e-5f);
            break;
        }
        case Expect::Blur: EXPECT_NE(dynamic_cast<const BlurFilter*>(icon->filter().get()), nullptr); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ChildFilterTest,
                         ::testing::Values(FilterCase{"", Expect::None}, FilterCase{R"(, "filter": "none")", Expect::None},
                                           FilterCase{R"(, "filter": "color")", Expect::Color},
                                           FilterCase{R"(, "filter": "blur")", Expect::Blur}));

// Takes no parameter, so its test runs once and not once per key.
class ChildFilterInstances : public toolkit_test::ToolkitTest {};

// The highlight pulse adjusts one position's filters; another instance of the same item must not follow.
TEST_F(ChildFilterInstances, EachInstanceHasAFilterOfItsOwn) {
    ASSERT_NE(AddJson(Pack(R"(, "filter": "color")")), nullptr);
    const auto room = Package::CreateObject("Test", "Room");
    ASSERT_NE(room, nullptr);
    auto& holder = static_cast<Component&>(*room);
    // Shares ownership of the icon's filter, and yields null if it is not a colour filter, which
    // the assertions after the calls catch.
    const auto filterOf = [&](const char* name) {
        auto& button = dynamic_cast<Button&>(*holder.GetChild(name));
        return std::dynamic_pointer_cast<ColorFilter>(button.GetChild("icon")->filter());
    };
    const auto first = filterOf("a"), second = filterOf("b");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Compares the pointers: two equal but separate filters pass, one shared filter does not.
    EXPECT_NE(first, second);
    first->AdjustBrightness(0.5f);
    const Color tint{0.2f, 0.2f, 0.2f, 1};
    // Only a clear rise is asked for, from 0.2 to above 0.3, while the other instance must still
    // show 0.2.
    EXPECT_GT(first->Apply(tint).r, tint.r + 0.1f);
    EXPECT_NEAR(second->Apply(tint).r, tint.r, 1e-5f);
}

TEST(ChildFilterParse, AnUnknownFilterRefusesTheDescription) {
    LogCapture logs;
    // The capture has to exist before this call, since the parser's error is counted from it.
    EXPECT_FALSE(PackageParser::Parse(Pack(R"(, "filter": "sepia")"), "Test_desc.json"));
    ASSERT_EQ(logs.Count(LogLevel::Error), 1);
    // The message must point to the spot in the description: item 0 is Btn, its child 0 is the
    // icon.
    EXPECT_NE(logs.Lines().back().text.find("/items/0/children/0/filter"), std::string::npos)
        << logs.Lines().back().text;
}

}  // namespace
