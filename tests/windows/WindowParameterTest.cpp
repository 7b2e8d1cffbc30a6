/*
 * Checks the parameter passed to a window when it is shown: a name plus a content of any type,
 * read through typed accessors. Each table row carries its content in a std::any and a function
 * that calls one accessor, so a single test body serves accessors with different return types. One
 * table covers matching types, the other the exception for a wrong type.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/UIFrameWork/WindowParameter.h"

namespace windows_test {
namespace {

using UIFrameWork::WindowParameter;
using UIFrameWork::WindowParameterTypeError;

TEST(WindowParameterTest, ContentAloneTakesTheDefaultName) {
    EXPECT_EQ(WindowParameter(3).name, "defaultWindowParameter");
    EXPECT_EQ(WindowParameter("box", 3).name, "box");
}

struct ReadCase {
    std::string name;
    std::any content;
    // Does the comparison itself, since the accessors' return types differ.
    std::function<bool(const WindowParameter&)> readsBack;
    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, TypedValueReadsBack) {
    // The std::any is taken as the content itself; were it wrapped in another one, the accessors
    // would find the wrong type.
    EXPECT_TRUE(GetParam().readsBack(WindowParameter(GetParam().content)));
}

// The values probe the width of the types: 200 does not fit a signed byte, and 1 << 40 does not
// fit 32 bits. Text is returned as an optional, so an empty content reads as no text rather than
// as an error.
INSTANTIATE_TEST_SUITE_P(
    Types, ReadTest,
    ::testing::Values(
        ReadCase{"Byte", std::uint8_t{200}, [](const WindowParameter& p) { return p.ByteValue() == 200; }},
        ReadCase{"Bool", true, [](const WindowParameter& p) { return p.BoolValue(); }},
        ReadCase{"Int", std::int32_t{-7}, [](const WindowParameter& p) { return p.IntValue() == -7; }},
        ReadCase{"Float", 0.25f, [](const WindowParameter& p) { return p.FloatValue() == 0.25f; }},
        ReadCase{"Long", std::int64_t{1} << 40,
                 [](const WindowParameter& p) { return p.LongValue() == std::int64_t{1} << 40; }},
        ReadCase{"Text", std::string("level"), [](const WindowParameter& p) { return p.StringValue() == "level"; }},
        ReadCase{"AbsentText", std::any{}, [](const WindowParameter& p) { return !p.StringValue().has_value(); }}),
    [](const auto& info) { return info.param.name; });

struct MismatchCase {
    std::string name;
    std::any content;
    std::function<void(const WindowParameter&)> read;
    // A part of the expected error text, searched for anywhere in the message, so the wording
    // around it may change.
    std::string message;
    friend void PrintTo(const MismatchCase& c, std::ostream* out) { *out << c.name; }
};

class MismatchTest : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(MismatchTest, WrongTypeIsAnErrorNamingBothTypes) {
    const MismatchCase& c = GetParam();
    try {
        c.read(WindowParameter("arg", c.content));
        // Reached when the accessor did not throw. FAIL returns from the test instead of throwing,
        // so the handler below does not swallow it.
        FAIL() << "no error";
    } catch (const WindowParameterTypeError& error) {
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
}

// No conversion takes place, even where the value would fit: a long of 5 is not an int, and the
// double 0.5 is not a float. An empty content is an error for int, unlike for text. The last
// argument names the cases, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Types, MismatchTest,
    ::testing::Values(
        MismatchCase{"LongAsInt", std::int64_t{5}, [](const WindowParameter& p) { (void)p.IntValue(); },
                     "int asked, but it holds long"},
        MismatchCase{"AbsentInt", std::any{}, [](const WindowParameter& p) { (void)p.IntValue(); },
                     "int asked, but it holds nothing"},
        MismatchCase{"IntAsText", 5, [](const WindowParameter& p) { (void)p.StringValue(); }, "but it holds int"},
        MismatchCase{"DoubleAsFloat", 0.5, [](const WindowParameter& p) { (void)p.FloatValue(); },
                     "float asked, but it holds double"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace windows_test
