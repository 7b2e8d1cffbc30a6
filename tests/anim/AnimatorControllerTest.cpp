/*
 * Checks the ways to get an AnimatorController, from JSON text, from a resource file and by calls
 * in code, and what each refuses. One good document, anim_test::windowController, is read back in
 * detail, and a table of faulty ones must each give null and a logged error. The resource tests
 * write that good document to a temporary folder and load it by name. A LogCapture is made before
 * the calls whose errors a test reads.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WindowController.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

using engine::anim::AnimationClip;
using engine::anim::AnimatorConditionMode;
using engine::anim::AnimatorController;
using engine::anim::AnimatorParameterType;
using engine::core::LogCapture;
using engine::core::LogLevel;

// The ASSERTs guard what follows them: a null controller or a short list would make the next
// dereference or index invalid. The values are EXPECTs, so one run reports all the differences.
TEST(AnimatorControllerTest, ReadsParametersClipsStatesAndTransitions) {
    auto controller = AnimatorController::Parse(anim_test::windowController, "Window");
    ASSERT_NE(controller, nullptr);

    ASSERT_EQ(controller->parameters().size(), 5u);
    EXPECT_EQ(controller->parameters()[0].type, AnimatorParameterType::Trigger);
    EXPECT_TRUE(controller->parameters()[2].type == AnimatorParameterType::Bool &&
                !controller->parameters()[2].defaultBool);
    EXPECT_EQ(controller->parameters()[3].defaultInt, 2);
    EXPECT_FLOAT_EQ(controller->parameters()[4].defaultFloat, 0.5f);

    EXPECT_FLOAT_EQ(controller->ClipLength("Show"), 0.5f);
    // An unknown clip has length 0 and isn't an error, while FindClip's result is dereferenced
    // here only for clips the document declares.
    EXPECT_FLOAT_EQ(controller->ClipLength("Missing"), 0);
    EXPECT_TRUE(controller->FindClip("Idle")->isLooping());
    std::vector<std::string> events;
    for (const AnimationClip::Event& event : controller->FindClip("Show")->events()) events.push_back(event.method);
    EXPECT_EQ(events, (std::vector<std::string>{"First", "Second", "Third", "Last"}));

    // The default state is an index into states(), as are the results of FindState that
    // transitions are compared with.
    EXPECT_EQ(controller->states()[static_cast<std::size_t>(controller->defaultState())].name, "Idle");
    // A state may have no clip. Its clip is then null, so callers have to check before using it.
    EXPECT_EQ(controller->StateClip(controller->FindState("Open")), nullptr);
    ASSERT_EQ(controller->transitions().size(), 4u);
    // Both conditions belong to the one transition. The second is a strict comparison with 2, so a
    // value of 2 doesn't pass and 3 does.
    const auto& open = controller->transitions()[3];
    EXPECT_EQ(open.from, controller->FindState("Idle"));
    ASSERT_EQ(open.conditions.size(), 2u);
    EXPECT_EQ(open.conditions[1].mode, AnimatorConditionMode::Greater);
    EXPECT_FLOAT_EQ(open.conditions[1].threshold, 2);
    // -1 is no index into states(): this transition isn't tied to a single source state.
    EXPECT_EQ(controller->transitions()[0].from, -1);
}

// One faulty document and a fragment of the error it must log. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct BadController {
    const char* name;
    std::string json;
    const char* fault;
};

// A document of two states, Idle and Show, with the members given.
std::string WithStates(const std::string& members) {
    // The comma is already written, so members must be at least one JSON member without a comma at
    // either end. `"defaultState": "Gone"` gives an object with the two states and that default.
    return R"({"states": [{"name": "Idle"}, {"name": "Show"}], )" + members + "}";
}

class BadControllerTest : public ::testing::TestWithParam<BadController> {};

// A refusal has three parts: a null result, an error with the expected fragment, and an error that
// quotes the controller's name so the faulty resource can be found.
TEST_P(BadControllerTest, IsRefusedWithItsFaultLogged) {
    const BadController& bad = GetParam();
    LogCapture logs;
    EXPECT_EQ(AnimatorController::Parse(bad.json, "Animators/Broken"), nullptr);
    // On failure the first logged line is shown. The empty check keeps the index valid when
    // nothing was logged at all.
    EXPECT_TRUE(logs.Contains(LogLevel::Error, bad.fault)) << (logs.Lines().empty() ? "" : logs.Lines()[0].text);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "\"Animators/Broken\""));
}

// Each document is meant to be sound apart from the fault it is named for, or another error could
// be logged in its place. That is why transitions with a bad end still carry an exitTime: without
// it they would also have neither a condition nor an exit time. The transitions from "*" expect a
// fault in their conditions, so "*" itself passes as a source. Line breaks inside the raw strings
// fall between JSON tokens, where they are only white space.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadControllerTest,
    ::testing::Values(
        BadController{"NotJson", R"({"states": [)", "is not JSON"},
        BadController{"NotAnObject", "[1, 2]", "is not an object"},
        BadController{"NoStates", R"({"parameters": []})", "declares no state"},
        BadController{"UnknownParameterType", WithStates(R"("parameters": [{"name": "speed", "type": "double"}])"),
                      "unknown parameter type \"double\""},
        BadController{"TriggerWithDefault",
                      WithStates(R"("parameters": [{"name": "go", "type": "trigger", "default": true}])"),
                      "a trigger takes no default"},
        BadController{"TransitionWithoutTarget", WithStates(R"("transitions": [{"from": "Idle", "exitTime": 1}])"),
                      "has no target"},
        BadController{"TransitionToUnknownState",
                      WithStates(R"("transitions": [{"from": "Idle", "to": "Gone", "exitTime": 1}])"),
                      "\"Gone\" is not a state"},
        BadController{"TransitionFromUnknownState",
                      WithStates(R"("transitions": [{"from": "Gone", "to": "Idle", "exitTime": 1}])"),
                      "\"Gone\" is not a state"},
        BadController{"UnknownDefaultState", WithStates(R"("defaultState": "Gone")"), "default state \"Gone\""},
        BadController{"StateWithUnknownClip", R"({"states": [{"name": "Idle", "clip": "Gone"}]})",
                      "clip \"Gone\", which is not declared"},
        BadController{"DuplicateState", R"({"states": [{"name": "Idle"}, {"name": "Idle"}]})",
                      "state \"Idle\" is declared twice"},
        BadController{"ConditionOnUnknownParameter", WithStates(R"("transitions": [{"from": "*", "to": "Show",
                         "conditions": [{"parameter": "show"}]}])"),
                      "\"show\", which is not a parameter"},
        BadController{"ComparisonOnATrigger", WithStates(R"("parameters": [{"name": "show", "type": "trigger"}],
                         "transitions": [{"from": "*", "to": "Show",
                         "conditions": [{"parameter": "show", "mode": "greater"}]}])"),
                      "does not apply to the trigger \"show\""},
        BadController{"UnknownConditionMode", WithStates(R"("parameters": [{"name": "n", "type": "int"}],
                         "transitions": [{"from": "*", "to": "Show",
                         "conditions": [{"parameter": "n", "mode": "atLeast"}]}])"),
                      "unknown condition mode \"atLeast\""},
        BadController{"NeitherConditionNorExitTime", WithStates(R"("transitions": [{"from": "Idle", "to": "Show"}])"),
                      "neither a condition nor an exit time"},
        BadController{"MisspelledMember",
                      WithStates(R"("transitions": [{"from": "Idle", "target": "Show", "exitTime": 1}])"),
                      "unknown member \"target\""},
        BadController{"NegativeClipLength", WithStates(R"("clips": [{"name": "Show", "length": -1}])"), "is negative"},
        BadController{
            "EventOutsideItsClip",
            WithStates(R"("clips": [{"name": "Show", "length": 1, "events": [{"time": 2, "method": "Done"}]}])"),
            "lies outside"},
        BadController{"KeysOutOfOrder",
                      WithStates(R"("clips": [{"name": "Show", "length": 1, "curves": [{"property": "active",
                         "keys": [[0.5, 1], [0.2, 0]]}]}])"),
                      "comes before"},
        BadController{"KeyThatIsNotAPair",
                      WithStates(R"("clips": [{"name": "Show", "length": 1, "curves": [{"property": "active",
                         "keys": [[0.5]]}]}])"),
                      "is not a [time, value] pair"},
        BadController{"LengthOfTheWrongType", WithStates(R"("clips": [{"name": "Show", "length": "1"}])"),
                      "\"length\" is not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

// The calls report a refusal by returning false and logging an error, and the controller stays
// usable afterwards. Three calls are refused here: the second "go", the state "*" and the
// transition without a target, which makes the three errors counted at the end.
TEST(AnimatorControllerTest, CodeBuiltControllersRefuseWhatTheyCannotPlay) {
    LogCapture logs;
    AnimatorController controller("Built");
    EXPECT_TRUE(controller.AddParameter({"go", AnimatorParameterType::Trigger}));
    EXPECT_FALSE(controller.AddParameter({"go", AnimatorParameterType::Bool}));
    // The clip goes in before the state that refers to it by name.
    EXPECT_TRUE(controller.AddClip(AnimationClip("Pop", 0.25f)));
    EXPECT_TRUE(controller.AddState("Rest"));
    EXPECT_TRUE(controller.AddState("Pop", "Pop"));
    // "*" is what documents write as the source of a transition from no particular state, so a
    // state can't take that name.
    EXPECT_FALSE(controller.AddState("*"));
    // The first state added is the default until SetDefaultState picks another.
    EXPECT_EQ(controller.defaultState(), 0);
    EXPECT_TRUE(controller.SetDefaultState("Pop"));
    EXPECT_TRUE(controller.AddTransition({"Rest", "Pop", {{"go"}}, std::nullopt, true}));
    EXPECT_FALSE(controller.AddTransition({"Rest", "", {{"go"}}, std::nullopt, true}));
    // The refused transition left nothing behind.
    EXPECT_EQ(controller.transitions().size(), 1u);
    EXPECT_EQ(logs.Count(LogLevel::Error), 3);
    EXPECT_TRUE(logs.Contains("\"Built\""));
}

class ControllerResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ofstream doesn't create missing folders, so this comes first.
        std::filesystem::create_directories(root / "Animators");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a test loads it.
        std::ofstream(root / "Animators" / "Window.json") << anim_test::windowController;
        std::ofstream(root / "Animators" / "Broken.json") << "{ not json";
        engine::core::Resources::SetRoot(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The process id keeps test processes that run at the same time out of each other's folders,
    // which matters because TearDown deletes the whole tree.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vellomar-anim-" + std::to_string(::getpid()));
};

// The resource is named without its extension, and that name becomes the controller's. A file that
// can't be parsed and one that isn't there both give null, told apart by their errors.
TEST_F(ControllerResourceTest, LoadsFromTheResourcesAndLogsWhatItCannotUse) {
    LogCapture logs;
    auto controller = AnimatorController::Load("Animators/Window");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->name(), "Animators/Window");
    // Counted before the failing loads below, which add errors to the same capture.
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);

    EXPECT_EQ(AnimatorController::Load("Animators/Broken"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "\"Animators/Broken\" is not JSON"));
    EXPECT_EQ(AnimatorController::Load("Animators/Missing"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "\"Animators/Missing\" not found"));
}

}  // namespace
