/*
 * Show stores the words and restarts the timer, Update displays the prefix the elapsed time
 * allows, and FinishType displays the rest and calls back. isTyping gates the last two, so one
 * reveal calls back at most once.
 */
#include "app/TypewriterEffect.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Utf16.h"

TypewriterEffect::TypewriterEffect() = default;
TypewriterEffect::~TypewriterEffect() = default;

engine::ugui::Text* TypewriterEffect::mText() {
    if (!_text) _text = GetComponent<engine::ugui::Text>();
    return _text.Get();
}

void TypewriterEffect::Show(std::optional<std::string> text, std::function<void()> onTalkEnd, int speed) {
    onTypeEnded = std::move(onTalkEnd);
    words = std::move(text);
    timer = 0;
    isTyping = true;
    charsPerSecond = std::max(1, speed);
    ShowText({});
}

void TypewriterEffect::Update() {
    if (!isTyping) return;
    // At 10 units a second, 0.25 s gives 2.5, cut to 2 units.
    const auto shown = static_cast<std::size_t>(timer * static_cast<float>(charsPerSecond));
    // Strictly greater, so the full text is displayed before the end is reported: 5 units end when
    // the count reaches 6.
    if (!words || shown > engine::core::Utf16::Length(*words)) {
        FinishType();
        return;
    }
    ShowText(engine::core::Utf16::Substring(*words, 0, shown));
    timer += engine::core::Time::unscaledDeltaTime();
}

void TypewriterEffect::FinishType() {
    if (!isTyping) return;
    timer = 0;
    // Cleared before the callback, so that a Show made inside it stays in force.
    isTyping = false;
    ShowText(words.value_or(std::string()));
    // The callback may start the next reveal, which replaces onTypeEnded.
    if (std::function<void()> ended = onTypeEnded) ended();
}

void TypewriterEffect::ShowText(std::string text) {
    if (engine::ugui::Text* target = mText()) {
        target->SetText(std::move(text));
        return;
    }
    if (!missingTextLogged) {
        missingTextLogged = true;
        engine::core::Log::Error("TypewriterEffect on " + name() + ": the object has no text");
    }
}
