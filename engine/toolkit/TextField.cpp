/*
 * Turns the text and its style into a TextRun, which is both measured and drawn. Setters that
 * affect the measurement store their value and call Relayout, which caches the size in `measured`
 * and fits the box. Draw builds its run through the same Run and WrapWidth, so the lines break
 * where they were measured, and uses the cached height to place the text vertically.
 */
#include "engine/toolkit/TextField.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextRun.h"
#include "engine/toolkit/Settings.h"
#include "engine/core/Utf8.h"

namespace engine::toolkit {

namespace {

render::TextAlign ToRender(HorizontalAlign align) {
    switch (align) {
        case HorizontalAlign::Center: return render::TextAlign::Center;
        case HorizontalAlign::Right: return render::TextAlign::Right;
        case HorizontalAlign::Left: break;
    }
    return render::TextAlign::Left;
}

}  // namespace

TextField::TextField() = default;

TextField::~TextField() = default;

void TextField::SetText(std::string value) {
    if (value == content) return;
    content = std::move(value);
    Relayout();
}

void TextField::SetFont(std::string value) {
    fontName = std::move(value);
    Relayout();
}

void TextField::SetFontSize(float value) {
    pixels = std::max(1.0f, value);
    Relayout();
}

void TextField::SetBold(bool value) {
    isBold = value;
    Relayout();
}

void TextField::SetItalic(bool value) {
    isItalic = value;
    Relayout();
}

void TextField::SetAutoSize(AutoSize value) {
    autoSizing = value;
    Relayout();
}

// Fields are set directly rather than through the setters, so the text is laid out once, after all
// of them have their new values.
void TextField::ApplySettings(const TextSettings& settings) {
    content = settings.text;
    fontName = settings.font;
    pixels = std::max(1.0f, settings.fontSize);
    textColor = settings.color;
    horizontal = settings.align;
    vertical = settings.verticalAlign;
    autoSizing = settings.autoSize;
    isBold = settings.bold;
    isItalic = settings.italic;
    Relayout();
}

render::TextRun TextField::Run(std::string text, float wrapWidth) const {
    render::TextRun run;
    run.text = std::move(text);
    // The default font is looked up for each run, not stored, so fontName stays empty and later
    // runs pick up a changed default.
    run.font = fontName.empty() ? Settings::defaultFont() : fontName;
    run.size = pixels;
    run.bold = isBold;
    run.italic = isItalic;
    run.align = ToRender(horizontal);
    run.wrapWidth = wrapWidth;
    return run;
}

core::Vector2 TextField::Measure(const std::string& text, float wrapWidth) const {
    // With auto-size Both, an empty text therefore shrinks the box to 0 by 0.
    if (text.empty()) return {0, 0};
    return Settings::Text().Layout(Run(text, wrapWidth)).size;
}

void TextField::Relayout() {
    measured = Measure(ShownText(), WrapWidth());
    if (autoSizing == AutoSize::None) return;
    // OnSizeChanged ignores changes while this is set, so fitting the box cannot start another
    // layout.
    fitting = true;
    if (autoSizing == AutoSize::Both)
        SetSize(measured);
    else
        SetSize(width(), measured.y);
    fitting = false;
}

void TextField::OnSizeChanged(core::Vector2 previous) {
    // A new width wraps the text anew; the field's own fitting is not a new width.
    if (!fitting && autoSizing != AutoSize::Both && previous.x != width()) Relayout();
}

// A text taller than its box gets a negative offset: height 40 and text 60 give -10 for Middle,
// spilling equally at top and bottom, and -20 for Bottom.
float TextField::TopOffset() const {
    switch (vertical) {
        case VerticalAlign::Middle: return (height() - measured.y) / 2;
        case VerticalAlign::Bottom: return height() - measured.y;
        case VerticalAlign::Top: break;
    }
    return 0;
}

void TextField::Draw(render::Renderer& renderer, const DrawState& state) const {
    std::string shown = ShownText();
    // The cut comes after measuring, so `measured` still describes the whole text and the vertical
    // placement stays put while characters appear.
    if (visibleCharacters >= 0) shown = core::Utf8::Prefix(shown, static_cast<std::size_t>(visibleCharacters));
    if (shown.empty()) return;
    render::TextRun run = Run(std::move(shown), WrapWidth());
    run.color = state.Tint(ShownColor());
    const core::Matrix2D offset{1, 0, 0, 1, 0, TopOffset()};
    DrawState placed = state;
    placed.matrix = state.matrix * offset;
    renderer.DrawText(run, placed.Placement());
}

}  // namespace engine::toolkit
