/*
 * Checks what the parser makes of a package description: which mistakes refuse it, which only
 * warn, and which values come out of a good one. Small descriptions are written inline and wrapped
 * into a one-component package, while larger ones are read from the fixture files. A LogCapture
 * has to exist before Parse is called, since the cases judge messages by the lines it collected.
 * Refusals run as one parameterised case over a table, so a new refusal needs just another row.
 */
#include "engine/toolkit/PackageParser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::toolkit::ComponentExtension;
using engine::toolkit::GearType;
using engine::toolkit::ObjectKind;
using engine::toolkit::PackageParser;
using engine::toolkit::TransitionProperty;

// Copies the whole file into a string. A file that cannot be opened gives an empty string and no
// error here, so the failure shows up only at the caller's assertion on the parsed package.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(toolkit_test::Fixtures() / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A package of one component whose parts the cases fill in.
std::string WithComponent(const std::string& component) {
    // The argument is pasted in as further keys of the item, right after a comma, so it must hold
    // at least one key and no surrounding braces. The item is the first in its package, which is
    // why the paths expected by the callers begin with /items/0.
    return R"({"name": "P", "id": "abcd1234", "items": [{"id": "c1", "name": "C", "type": "component", )" + component +
           "}]}";
}

struct Refusal {
    // Printed when the case fails and also turned into its test name, so it must stay unique once
    // punctuation and spaces become underscores.
    const char* what;
    std::string text;
    const char* path;     // the JSON path the error names
    const char* message;  // what it says about it
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, AreLoggedWithFileAndPath) {
    const Refusal& refusal = GetParam();
    LogCapture logs;
    EXPECT_FALSE(PackageParser::Parse(refusal.text, "Test_desc.json"));
    // An assertion and not an expectation, because the next line takes the last log line and must
    // not run on an empty list. Exactly one error also means that the parser does not pile up
    // follow-on errors after the first mistake.
    ASSERT_EQ(logs.Count(LogLevel::Error), 1) << refusal.what;
    const std::string& line = logs.Lines().back().text;
    EXPECT_NE(line.find("Test_desc.json"), std::string::npos) << line;
    EXPECT_NE(line.find(refusal.path), std::string::npos) << line;
    EXPECT_NE(line.find(refusal.message), std::string::npos) << line;
}

// Paths count from zero and point at the value that is wrong. With a repeated id or name that is
// the second item, /items/1, since the first was fine when it was read. Text that is not JSON has
// no path to give, so that row looks for the file name again. The component has two pages in the
// out-of-range row, so 0 and 1 are valid and 2 is the first index refused.
INSTANTIATE_TEST_SUITE_P(
    Parser, Refusals,
    ::testing::Values(
        Refusal{"not JSON", "{\"name\": ", "Test_desc.json", "not JSON"},
        Refusal{"no name", R"({"id": "abcd1234"})", "/name", "missing"},
        Refusal{"no id", R"({"name": "P"})", "/id", "missing"},
        Refusal{"short id", R"({"name": "P", "id": "abc"})", "/id", "8 characters"},
        Refusal{"repeated item id",
                R"({"name": "P", "id": "abcd1234", "items": [{"id": "a", "name": "A", "type": "image"},
                    {"id": "a", "name": "B", "type": "image"}]})",
                "/items/1/id", "used twice"},
        Refusal{"repeated item name",
                R"({"name": "P", "id": "abcd1234", "items": [{"id": "a", "name": "A", "type": "image"},
                    {"id": "b", "name": "A", "type": "image"}]})",
                "/items/1/name", "used twice"},
        Refusal{"unknown type",
                R"({"name": "P", "id": "abcd1234", "items": [{"id": "a", "name": "A", "type": "sound"}]})",
                "/items/0/type", "unknown value \"sound\""},
        Refusal{"unknown kind", WithComponent(R"("children": [{"name": "x", "kind": "video"}])"),
                "/items/0/children/0/kind", "unknown value \"video\""},
        Refusal{"gear of a missing controller", WithComponent(R"("children": [{"name": "x", "kind": "image",
                    "gears": [{"type": "display", "controller": "nope", "pages": [0]}]}])"),
                "/items/0/children/0/gears/0/controller", "no controller \"nope\""},
        Refusal{"gear of a missing page", WithComponent(R"("controllers": [{"name": "c", "pages": ["a", "b"]}],
                    "children": [{"name": "x", "kind": "image",
                    "gears": [{"type": "alpha", "controller": "c", "values": [{"page": "z", "value": 1}]}]}])"),
                "/items/0/children/0/gears/0/values/0/page", "no page \"z\""},
        Refusal{"page index out of range", WithComponent(R"("controllers": [{"name": "c", "pages": ["a", "b"]}],
                    "children": [{"name": "x", "kind": "image",
                    "gears": [{"type": "display", "controller": "c", "pages": [2]}]}])"),
                "/items/0/children/0/gears/0/pages/0", "no page 2"},
        Refusal{"a value of the wrong type",
                WithComponent(R"("children": [{"name": "x", "kind": "image", "alpha": "half"}])"),
                "/items/0/children/0/alpha", "expected a number"},
        Refusal{"a bad colour", WithComponent(R"("children": [{"name": "x", "kind": "graph", "fillColor": "red"}])"),
                "/items/0/children/0/fillColor", "expected a colour"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "no name"
        // becomes "no_name". The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Unknown keys do not refuse a package. One sits on the item and one on a child, to show that both
// levels are checked, and the width and the child beside them must still be read.
TEST(Parser, UnknownKeysWarnAndTheRestIsRead) {
    LogCapture logs;
    const auto package = PackageParser::Parse(
        WithComponent(R"("width": 10, "colour": 3, "children": [{"name": "x", "kind": "image", "sparkle": true}])"),
        "Test_desc.json");
    ASSERT_TRUE(package);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "/items/0/colour: unknown key"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "/items/0/children/0/sparkle: unknown key"));
    EXPECT_EQ(package->items[0].size.x, 10);
    EXPECT_EQ(package->items[0].component.children.size(), 1u);
}

TEST(Parser, KeysOfAnotherKindWarn) {
    // "url" belongs to loaders; on a text it is a mistake worth seeing.
    LogCapture logs;
    ASSERT_TRUE(PackageParser::Parse(WithComponent(R"("children": [{"name": "x", "kind": "text", "url": "ui://a"}])"),
                                     "Test_desc.json"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "/items/0/children/0/url: unknown key"));
}

TEST(Parser, ReadsTheFixturePackage) {
    LogCapture logs;
    const auto package = PackageParser::Parse(ReadFixture("Screens_desc.json"), "Screens_desc.json");
    ASSERT_TRUE(package);
    // No lines at all, warnings included. Parsing only records the names of the dependencies, so
    // Basics need not be added here; the warning about a missing one appears when the package is
    // added.
    EXPECT_EQ(logs.Lines().size(), 0u);
    EXPECT_EQ(package->name, "Screens");
    EXPECT_EQ(package->id, "scr33npk");
    ASSERT_EQ(package->dependencies, std::vector<std::string>{"Basics"});

    const auto* home = package->FindByName("Home");
    ASSERT_NE(home, nullptr);
    // Both lookups must lead to the same entry. The pointer reaches into the parsed package, which
    // therefore has to outlive it.
    EXPECT_EQ(home, package->FindById("home01"));
    const auto& component = home->component;
    EXPECT_TRUE(component.bind);
    EXPECT_FALSE(component.opaque);
    ASSERT_EQ(component.controllers.size(), 2u);
    EXPECT_EQ(component.controllers[0].pages, (std::vector<std::string>{"home", "shop", "daily"}));

    // Positions in the arrays are the binding indexes.
    ASSERT_EQ(component.children.size(), 14u);
    EXPECT_EQ(component.children[0].name, "backdrop");
    EXPECT_EQ(component.children[6].kind, ObjectKind::List);
    EXPECT_EQ(component.children[6].list.items.size(), 4u);
    const auto& ok = component.children[8];
    EXPECT_EQ(ok.kind, ObjectKind::Component);
    EXPECT_EQ(ok.group, "panel");
    ASSERT_EQ(ok.gears.size(), 2u);
    EXPECT_EQ(ok.gears[0].type, GearType::Display);
    EXPECT_EQ(ok.gears[0].pages, (std::vector<int>{0, 1}));  // page names became indexes
    EXPECT_EQ(ok.gears[1].values[0].page, 1);
    // The value is a variant and std::get throws if it holds another type, so this also checks
    // that the gear's value was read as a vector. Its page is 1, shop, which is where the built
    // button moves to 700, 800.
    EXPECT_EQ(std::get<engine::core::Vector2>(ok.gears[1].values[0].value), (engine::core::Vector2{700, 800}));

    ASSERT_EQ(component.transitions.size(), 2u);
    const auto& open = component.transitions[0];
    EXPECT_TRUE(open.autoplay);
    ASSERT_EQ(open.labels.size(), 1u);
    EXPECT_FLOAT_EQ(open.labels[0].time, 0.25f);
    EXPECT_TRUE(open.items[0].tweened);
    // The same list holds tweened items and items that are not, and the flag tells them apart.
    EXPECT_FALSE(open.items[1].tweened);
    EXPECT_EQ(open.items[0].property, TransitionProperty::Alpha);
}

// Settings that belong to one kind of item: the extension of a component, the frames of a clip and
// the starting value of a progress bar.
TEST(Parser, ReadsKindSettings) {
    const auto package = PackageParser::Parse(ReadFixture("Basics_desc.json"), "Basics_desc.json");
    ASSERT_TRUE(package);
    const auto* button = package->FindByName("ItemButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->component.extension, ComponentExtension::Button);
    const auto* clip = package->FindByName("Spinner");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->frames.size(), 2u);
    EXPECT_FLOAT_EQ(clip->frames[1].delay, 0.1f);
    const auto* meter = package->FindByName("Meter");
    EXPECT_EQ(meter->component.progressBar.value, 50);
}

// Neither text names an auto size, so the parser chooses it: without a size the text grows both
// ways, and a width and height of 5 switch that off. Otherwise the text would resize itself and
// lose the box it was given.
TEST(Parser, TextWithASizeKeepsItsBox) {
    const auto package = PackageParser::Parse(
        WithComponent(
            R"("children": [{"name": "a", "kind": "text"}, {"name": "b", "kind": "text", "width": 5, "height": 5}])"),
        "Test_desc.json");
    ASSERT_TRUE(package);
    EXPECT_EQ(package->items[0].component.children[0].text.autoSize, engine::toolkit::AutoSize::Both);
    EXPECT_EQ(package->items[0].component.children[1].text.autoSize, engine::toolkit::AutoSize::None);
}

// An unknown ease is milder than an unknown type or kind: the package is kept, the warning gives
// the path, and the item falls back to OutQuad.
TEST(Parser, AnUnknownEaseWarnsWhereItIs) {
    LogCapture logs;
    const auto package = PackageParser::Parse(
        WithComponent(R"("children": [{"name": "x", "kind": "image"}], "transitions": [{"name": "t", "items": [
            {"target": "x", "property": "alpha", "duration": 1, "ease": "Wobbly", "from": 0, "to": 1}]}])"),
        "Test_desc.json");
    ASSERT_TRUE(package);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "/items/0/transitions/0/items/0/ease"));
    EXPECT_EQ(package->items[0].component.transitions[0].items[0].ease, engine::tween::Ease::OutQuad);
}

}  // namespace
