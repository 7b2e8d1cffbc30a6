/*
 * Drives a text field through simulated taps, typed text and keys, and checks its content, its
 * focus, its caret and the event sent when editing ends. Input is injected and then a frame is
 * stepped, because the field sees it only when the frame runs. Typed text reaches the field only
 * while it has the focus and the event system is enabled, so the tests tap the field before they
 * type.
 */
#include "engine/ugui/InputField.h"

#include <gtest/gtest.h>

#include <string>

#include "UiTest.h"
#include "engine/ugui/Text.h"

namespace ugui_test {
namespace {

using engine::input::KeyCode;
using engine::ugui::InputField;
using engine::ugui::Text;

// A 400 x 80 field in the middle of the screen with its text and placeholder; every end of editing is
// written as "end:<text>".
class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        events = &MakeEventSystem();
        auto& canvas = MakeCanvas("Canvas");
        auto& background = MakeImage("Level", canvas.transform(), {}, {400, 80});
        shown = &GameObject::CreateWithRectTransform("Text", &background.transform()).AddComponent<Text>();
        placeholder = &GameObject::CreateWithRectTransform("Placeholder", &background.transform()).AddComponent<Text>();
        placeholder->SetText("Level...");
        field = &background.gameObject().AddComponent<InputField>();
        field->SetTextComponent(shown);
        field->SetPlaceholder(placeholder);
        field->onEndEdit().AddListener([this](const std::string& text) { journal.push_back("end:" + text); });
    }

    void Type(const std::string& text) {
        app.Input().InjectText(text);
        app.StepFrames(1);
    }
    // Press and release fall into the same frame, so the field must react to the press itself and
    // not to a key still held.
    void Key(KeyCode key) {
        app.Input().InjectKeyDown(key);
        app.Input().InjectKeyUp(key);
        app.StepFrames(1);
    }

    engine::ugui::EventSystem* events = nullptr;
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    Journal journal;
};

TEST_F(InputFieldTest, PressFocusesTypingEditsAndEnterEnds) {
    // Typed before the field has the focus, so this text must be dropped and not kept for later.
    Type("lost");
    EXPECT_EQ(field->text(), "");
    Tap(Centre);
    ASSERT_TRUE(field->isFocused());
    Type("ab");
    Type("c");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(shown->text(), "ab");
    EXPECT_TRUE(journal.empty());
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    // After the end the field no longer listens: this adds neither text nor a second event.
    Type("x");
    EXPECT_EQ(journal, (Journal{"end:ab"}));
}

TEST_F(InputFieldTest, PressElsewhereEndsEditingWithTheTextUnchanged) {
    field->SetText("12");
    Tap(Centre);
    // The field covers x 340 to 740 around the screen's centre, so this point is well outside it.
    Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(journal, (Journal{"end:12"}));
    // A second press inside again starts a new editing.
    Tap(Centre);
    Tap(Centre);
    EXPECT_TRUE(field->isFocused());
    // The second press lands in a field already being edited, so it keeps the focus and reports no
    // end.
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(InputFieldTest, SettingTheTextFromCodeFiresNothing) {
    field->SetText("5");
    Tap(Centre);
    field->SetText("7");
    EXPECT_EQ(shown->text(), "7");
    // Replacing the text during editing doesn't end it, so the user can go on typing.
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(journal.empty());
}

TEST_F(InputFieldTest, IntegerFieldTakesOnlyDigitsAndALeadingMinus) {
    field->SetContentType(InputField::ContentType::IntegerNumber);
    Tap(Centre);
    Type("-12a3-.4");
    // The letter, the dot and the second minus are dropped one by one while the rest is kept; a
    // minus counts only as the first character.
    EXPECT_EQ(field->text(), "-1234");
    field->SetText("");
    Type("5-");
    EXPECT_EQ(field->text(), "5");
}

TEST_F(InputFieldTest, CharacterLimitCountsUtf16Units) {
    field->SetCharacterLimit(3);
    Tap(Centre);
    Type("abcdef");
    EXPECT_EQ(field->text(), "abc");
    field->SetText("");
    field->SetCharacterLimit(2);
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // last escape.
    Type(
        "\xF0\x9F\x98\x80"
        "a");
    // A four-byte UTF-8 sequence is one character but two UTF-16 units, so it fills the limit of 2
    // and the "a" is refused. Counted by characters, the "a" would still fit.
    EXPECT_EQ(field->text(), "\xF0\x9F\x98\x80");
    Key(KeyCode::Backspace);
    // One Backspace must remove the whole character; half of a surrogate pair would not be valid
    // text.
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, PlaceholderShowsWhileTheTextIsEmpty) {
    EXPECT_TRUE(placeholder->enabled());
    Tap(Centre);
    Type("9");
    EXPECT_FALSE(placeholder->enabled());
    Key(KeyCode::Backspace);
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, CaretBlinksWhileEditing) {
    EXPECT_FALSE(shown->caretVisible());
    Tap(Centre);
    EXPECT_TRUE(shown->caretVisible());
    // The caret switches every half second from the moment of focus: hidden at 0.5, shown again at
    // 1.0. Return is then pressed while it shows, so its vanishing comes from the end of editing.
    app.StepSeconds(0.5);
    EXPECT_FALSE(shown->caretVisible());
    app.StepSeconds(0.5);
    EXPECT_TRUE(shown->caretVisible());
    Key(KeyCode::Return);
    EXPECT_FALSE(shown->caretVisible());
}

TEST_F(InputFieldTest, TypedMarkupIsShownAsTyped) {
    Tap(Centre);
    Type("<b>");
    EXPECT_EQ(shown->text(), "<b>");
    // The field turns markup off on its text component; otherwise the typed tag would be taken as
    // a style and not be drawn.
    EXPECT_FALSE(shown->supportRichText());
}

TEST_F(InputFieldTest, DeactivatingWhileEditingEndsWithoutTheEvent) {
    Tap(Centre);
    // Unlike a press elsewhere, this gives up the focus and the selection without reporting an
    // end.
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(InputFieldTest, DisabledEventSystemNeitherFocusesNorTypes) {
    events->SetEnabled(false);
    Tap(Centre);
    EXPECT_FALSE(field->isFocused());
    events->SetEnabled(true);
    Tap(Centre);
    ASSERT_TRUE(field->isFocused());
    // The field was focused while events were on, which shows that focus alone is not enough for
    // typing to arrive.
    events->SetEnabled(false);
    Type("z");
    EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace ugui_test
