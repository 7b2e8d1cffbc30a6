/*
 * Tests a text effect that reveals a string bit by bit and calls back when it is done. The fixture
 * steps a headless app frame by frame, samples the label after each frame, and records the label's
 * text at each callback. The tests cover timing, paused time, low speeds, characters of two units,
 * early finishing, restarts and absent text. Elapsed time counts from the first frame after Show,
 * so that frame still shows nothing.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/TypewriterEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ugui/Text.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::GameObject;

// A label with the effect on it, stepped at 30 frames a second; the test's frame number 1 is the first
// frame after Show, so frame k has (k - 1) / 30 s behind it.
class TypewriterEffectTest : public ::testing::Test {
protected:
    TypewriterEffectTest() {
        GameObject& object = GameObject::CreateWithRectTransform("Label");
        text = &object.AddComponent<engine::ugui::Text>();
        effect = &object.AddComponent<TypewriterEffect>();
        // Runs a frame before any Show, so the components' first frame is not counted in the
        // timings.
        app.StepFrames(1);
    }
    // The time scale is global, so a test that paused it must not leave later tests paused.
    ~TypewriterEffectTest() override { engine::core::Time::SetTimeScale(1); }

    // At the default speed of 10 a unit appears every 0.1 s, which is every third frame.
    void Show(std::optional<std::string> words, int speed = 10) {
        auto record = [this] { endings.push_back(text->text()); };
        effect->Show(std::move(words), record, speed);
    }
    // What the label shows after each of `frames` frames.
    std::vector<std::string> Frames(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            app.StepFrames(1);
            shown.push_back(text->text());
        }
        return shown;
    }

    support::HeadlessApp app;
    engine::ugui::Text* text = nullptr;
    TypewriterEffect* effect = nullptr;
    // The label's text at each callback.
    std::vector<std::string> endings;
};

// The parameter is the time scale.
class TypewriterTimeScaleTest : public TypewriterEffectTest, public ::testing::WithParamInterface<float> {};

}  // namespace

TEST_P(TypewriterTimeScaleTest, OneCharacterPerWholeTenthOfUnscaledTime) {
    engine::core::Time::SetTimeScale(GetParam());
    Show("abc");
    const std::vector<std::string> shown = Frames(13);
    // Frame -> what it shows: empty until 0.1 s, then one more each tenth, done at 0.4 s.
    const std::map<int, std::string> expected{{1, ""},   {3, ""},     {4, "a"},    {6, "a"},   {7, "ab"},
                                              {9, "ab"}, {10, "abc"}, {12, "abc"}, {13, "abc"}};
    for (const auto& [frame, text] : expected)
        EXPECT_EQ(shown[static_cast<std::size_t>(frame - 1)], text) << "frame " << frame;
    // The callback comes a tenth after the last character: the three are out at 0.3 s and the end
    // is at 0.4 s, which is frame 13.
    EXPECT_EQ(endings, std::vector<std::string>{"abc"}) << "ended on frame 13 with the whole text";
    EXPECT_FALSE(effect->isTyping);
}

TEST_P(TypewriterTimeScaleTest, TheCallbackWaitsForTheFrameAtFourTenths) {
    engine::core::Time::SetTimeScale(GetParam());
    Show("abc");
    // Frame 12 has 11/30 s behind it, about 0.37 s, so the text is complete but the effect is
    // still typing.
    Frames(12);
    EXPECT_TRUE(endings.empty());
    EXPECT_TRUE(effect->isTyping);
    Frames(5);
    EXPECT_EQ(endings.size(), 1u) << "once";
}

// A scale of 0 stops scaled time, so the paused run passes only if the effect counts unscaled
// time.
INSTANTIATE_TEST_SUITE_P(Scales, TypewriterTimeScaleTest, ::testing::Values(1.0f, 0.0f), [](const auto& info) {
    return info.param == 0 ? std::string("Paused") : std::string("Running");
});

class TypewriterSlowTest : public TypewriterEffectTest, public ::testing::WithParamInterface<int> {};

// Both 0 and -5 are raised to 1. With frames of 0.25 s, the fifth sample is at 1 s and shows "a",
// and the ninth is at 2 s and shows "ab".
TEST_P(TypewriterSlowTest, ASpeedBelowOneTypesOneCharacterASecond) {
    Show("ab", GetParam());
    EXPECT_EQ(effect->charsPerSecond, 1);
    std::vector<std::string> shown;
    for (int i = 0; i < 9; ++i) {
        app.StepFrame(0.25);
        shown.push_back(text->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "", "", "", "a", "a", "a", "a", "ab"}));
}

INSTANTIATE_TEST_SUITE_P(Speeds, TypewriterSlowTest, ::testing::Values(0, -5));

TEST_F(TypewriterEffectTest, ACharacterOfTwoUnitsIsNeverShownHalf) {
    // 'a', a character beyond U+FFFF (two units), 'b': four units.
    const std::string words = "a\U0001F600b";
    Show(words);
    // Samples count from zero, so indices 3, 6, 9 and 12 fall at 0.1, 0.2, 0.3 and 0.4 s, with one
    // to four units due. The end follows at 0.5 s, on frame 16.
    const std::vector<std::string> shown = Frames(16);
    EXPECT_EQ(shown[3], "a");
    EXPECT_EQ(shown[6], "a") << "two units in, the second character is half there";
    EXPECT_EQ(shown[9], "a\U0001F600");
    EXPECT_EQ(shown[12], words);
    EXPECT_EQ(endings, std::vector<std::string>{words}) << "ended on frame 16";
}

TEST_F(TypewriterEffectTest, FinishTypeShowsAllAtOnceAndOnlyWhileTyping) {
    Show("hello");
    Frames(4);
    // After four frames one letter is out; the call must show the rest and run the callback at
    // once, with no further frame.
    effect->FinishType();
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(endings, std::vector<std::string>{"hello"});
    // Typing is over, so neither this call nor the later frames may run the callback again.
    effect->FinishType();
    Frames(3);
    EXPECT_EQ(endings.size(), 1u);
}

TEST_F(TypewriterEffectTest, ANewShowRestartsAndDropsTheEarlierCallback) {
    auto first = [this] { endings.push_back("first ended"); };
    effect->Show("first", first, 10);
    Frames(5);
    Show("xy");
    // The restart clears the label within Show itself, before the next frame.
    EXPECT_EQ(text->text(), "");
    Frames(20);
    EXPECT_EQ(endings, std::vector<std::string>{"xy"});
}

// "a" ends at 0.2 s, on frame 7, and its callback calls Show again. The effect must still be
// typing after frame 10, so finishing the first reveal must not clear the state the callback has
// just set.
TEST_F(TypewriterEffectTest, TheCallbackMayStartTheNextReveal) {
    auto next = [this] { Show("bc"); };
    effect->Show("a", next, 10);
    Frames(10);
    EXPECT_TRUE(effect->isTyping);
    Frames(10);
    EXPECT_EQ(endings, std::vector<std::string>{"bc"});
}

// Absent words clear the old label at once but still call back, and that waits for the next frame.
TEST_F(TypewriterEffectTest, AbsentWordsEndOnTheFirstFrameShowingNothing) {
    text->SetText("old");
    Show(std::nullopt);
    EXPECT_EQ(text->text(), "");
    Frames(1);
    EXPECT_EQ(endings, std::vector<std::string>{""});
    EXPECT_FALSE(effect->isTyping);
}

TEST(TypewriterWithoutTextTest, AnObjectWithoutATextIsAnErrorOnce) {
    support::HeadlessApp app;
    auto& effect = GameObject::Create("Bare").AddComponent<TypewriterEffect>();
    int ended = 0;
    effect.Show(
        "ab", [&ended] { ++ended; }, 10);
    // A second covers many frames, so one error and one callback show that neither repeats per
    // frame.
    app.StepSeconds(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(app.Logs().Count(engine::core::LogLevel::Error), 1);
}
