#pragma once

#include <string>

#include "engine/toolkit/ChildDescription.h"
#include "engine/toolkit/DescriptionKinds.h"
#include "engine/toolkit/Element.h"

namespace engine::render {
struct TextRun;
}

namespace engine::toolkit {

// A plain text: one style, measured through the same text renderer that draws it, so the width read
// headless is the width drawn in the window. With auto-size Both the box is the text's size; with
// Height it keeps its width, wraps there and takes the text's height; with None it keeps its box and
// wraps at its width. An empty font is the toolkit's default font.
class TextField : public Element {
public:
    TextField();
    ~TextField() override;

    std::string text() const override { return content; }
    void SetText(std::string value) override;
    core::Color color() const override { return textColor; }
    void SetColor(core::Color value) override { textColor = value; }

    const std::string& font() const { return fontName; }
    void SetFont(std::string value);
    float fontSize() const { return pixels; }
    // At least 1.
    void SetFontSize(float value);
    bool bold() const { return isBold; }
    void SetBold(bool value);
    bool italic() const { return isItalic; }
    void SetItalic(bool value);
    HorizontalAlign align() const { return horizontal; }
    void SetAlign(HorizontalAlign value) { horizontal = value; }
    VerticalAlign verticalAlign() const { return vertical; }
    void SetVerticalAlign(VerticalAlign value) { vertical = value; }
    AutoSize autoSize() const { return autoSizing; }
    void SetAutoSize(AutoSize value);

    // The size of the text as laid out: unwrapped with auto-size Both, else wrapped at the width.
    float textWidth() const { return measured.x; }
    float textHeight() const { return measured.y; }

    // How many characters are drawn (a typing effect); -1 for all. The box still fits the whole text.
    int maxVisibleCharacters() const { return visibleCharacters; }
    void SetMaxVisibleCharacters(int value) { visibleCharacters = value; }

    void ApplySettings(const TextSettings& settings);

protected:
    // The text as it is drawn: an input's password dots or prompt.
    virtual std::string ShownText() const { return content; }
    virtual core::Color ShownColor() const { return textColor; }
    // The size of `text` laid out at wrapWidth (0: no wrapping).
    virtual core::Vector2 Measure(const std::string& text, float wrapWidth) const;
    void Draw(render::Renderer& renderer, const DrawState& state) const override;
    void OnSizeChanged(core::Vector2 previous) override;
    // Measures again and fits the box as auto-size says.
    void Relayout();
    render::TextRun Run(std::string text, float wrapWidth) const;
    float WrapWidth() const { return autoSizing == AutoSize::Both ? 0 : width(); }
    // The vertical offset of the text in the box.
    float TopOffset() const;

private:
    std::string content;
    std::string fontName;
    float pixels = 24;
    bool isBold = false;
    bool isItalic = false;
    core::Color textColor = core::Color::Black();
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    AutoSize autoSizing = AutoSize::Both;
    core::Vector2 measured;
    int visibleCharacters = -1;
    bool fitting = false;
};

}  // namespace engine::toolkit
