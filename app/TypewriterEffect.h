#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ugui/Text.h"

// Reveals a text on the text component of its object, charsPerSecond UTF-16 units a second of
// unscaled time (so a paused game still types). The shown text never ends inside a character that
// takes two units.
class TypewriterEffect : public engine::core::Behaviour {
public:
    enum class TypeState { Null = 0, Typing = 1, TypeEnd = 2, Ended = 3 };

    TypewriterEffect();
    ~TypewriterEffect() override;

    // Starts a reveal at once, also over one that is typing (whose callback is dropped). A speed
    // below 1 types one unit a second; absent words end on the first frame and show nothing.
    void Show(std::optional<std::string> words, std::function<void()> onTalkEnd, int charsPerSecond);
    // Shows the whole text and runs the callback; nothing while not typing.
    void FinishType();

    // The text component of the object, looked up on first use.
    engine::ugui::Text* mText();

    int charsPerSecond = 10;
    bool isTyping = false;
    float timer = 0;
    std::optional<std::string> words;
    std::function<void()> onTypeEnded;

protected:
    void Update() override;

private:
    void ShowText(std::string text);

    engine::core::Ref<engine::ugui::Text> _text;
    bool missingTextLogged = false;
};
