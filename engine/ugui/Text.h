#pragma once

#include <string>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "engine/ugui/Graphic.h"
#include "engine/ugui/RichText.h"
#include "engine/ugui/TextAnchor.h"

namespace engine::ugui {

// Text laid out in the rect: lines break at '\n' and, when wrapping, at spaces to stay within the
// rect's width (a word wider than the rect keeps a line of its own); lines beyond the rect's height
// are cut when truncating (the first line always shows). Rich text (see RichText) is read unless
// turned off. The font is a family name; one that is not present falls back to DejaVu Sans with a
// warning. Drawn through the renderer's text, so headless and window layouts agree.
class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };

    Text();
    ~Text() override;

    const std::string& text() const { return value; }
    void SetText(std::string text) { value = std::move(text); }
    const std::string& font() const { return fontName; }
    void SetFont(std::string family) { fontName = std::move(family); }
    int fontSize() const { return size; }
    // A size below 1 is taken as 1.
    void SetFontSize(int value);
    FontStyle fontStyle() const { return style; }
    void SetFontStyle(FontStyle value) { style = value; }
    TextAnchor alignment() const { return anchor; }
    void SetAlignment(TextAnchor value) { anchor = value; }
    HorizontalWrap horizontalOverflow() const { return horizontal; }
    void SetHorizontalOverflow(HorizontalWrap value) { horizontal = value; }
    VerticalWrap verticalOverflow() const { return vertical; }
    void SetVerticalOverflow(VerticalWrap value) { vertical = value; }
    float lineSpacing() const { return spacing; }
    void SetLineSpacing(float value) { spacing = value; }
    bool supportRichText() const { return rich; }
    void SetSupportRichText(bool value) { rich = value; }

    // A caret after the last character, in the text's colour; an input field shows it while editing.
    bool caretVisible() const { return caret; }
    void SetCaretVisible(bool value) { caret = value; }

protected:
    void OnDraw(render::Renderer& renderer, const render::Affine& localToDesign, float groupAlpha) const override;

private:
    struct Piece {
        std::string text;
        RichText::Style style;
        float x = 0;
        float width = 0;
        float height = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
        float height = 0;
    };

    // The lines as last laid out, and what they were laid out from: a text is drawn every frame and
    // seldom changes.
    struct Laid {
        const render::TextRenderer* measure = nullptr;
        std::string text;
        std::string font;
        int size = 0;
        FontStyle style = FontStyle::Normal;
        HorizontalWrap horizontal = HorizontalWrap::Wrap;
        bool rich = true;
        float wrapWidth = 0;
        std::vector<Line> lines;
    };

    RichText::Style BaseStyle() const;
    std::vector<Line> Lay(render::TextRenderer& measure, float wrapWidth) const;
    const std::vector<Line>& LinesFor(render::TextRenderer& measure, float wrapWidth) const;

    std::string value;
    std::string fontName;
    int size = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor anchor = TextAnchor::UpperLeft;
    HorizontalWrap horizontal = HorizontalWrap::Wrap;
    VerticalWrap vertical = VerticalWrap::Truncate;
    float spacing = 1;
    bool rich = true;
    bool caret = false;
    mutable Laid laid;
};

}  // namespace engine::ugui
