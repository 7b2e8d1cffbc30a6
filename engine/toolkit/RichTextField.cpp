/*
 * Parses bracket markup into styled pieces, places them line by line and draws each as its own
 * text run. Spans does the parsing, Layout measures and positions the spans, and both Measure and
 * Draw go through Layout, so size and drawing agree. Nothing is cached here: each call parses the
 * text again.
 */
#include "engine/toolkit/RichTextField.h"

#include <algorithm>
#include <charconv>

#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextRun.h"
#include "engine/toolkit/HtmlColor.h"
#include "engine/toolkit/Settings.h"

namespace engine::toolkit {

namespace {

struct Style {
    core::Color color;
    float size;
    bool bold;
    bool italic;
};

// Applies a tag to the style stack; false when it is not one of ours.
bool ApplyTag(std::string_view tag, std::vector<Style>& styles) {
    Style next = styles.back();
    if (tag == "/color" || tag == "/b" || tag == "/i" || tag == "/size") {
        // A closing tag drops the newest style; the bottom one, the field's own, stays even for a
        // stray closing tag, so styles.back() is valid throughout.
        if (styles.size() > 1) styles.pop_back();
        return true;
    }
    if (tag == "b") {
        next.bold = true;
    } else if (tag == "i") {
        next.italic = true;
    } else if (tag.starts_with("color=")) {
        const auto color = HtmlColor::Parse(tag.substr(6));
        if (!color) return false;
        next.color = *color;
    } else if (tag.starts_with("size=")) {
        const std::string_view number = tag.substr(5);
        int value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole value must be a number of at least 1: "size=12px" and "size=0" are refused and
        // stay visible as text.
        if (error != std::errc() || end != number.data() + number.size() || value < 1) return false;
        next.size = static_cast<float>(value);
    } else {
        return false;
    }
    styles.push_back(next);
    return true;
}

}  // namespace

std::vector<RichTextField::Span> RichTextField::Spans() const {
    std::vector<Span> spans;
    std::vector<Style> styles{{color(), fontSize(), bold(), italic()}};
    std::string pending;
    const auto flush = [&](bool lineBreak) {
        if (pending.empty() && !lineBreak) return;
        // A break right after a tag marks the span already made: in "[b]a[/b]\n" the "a" ends its
        // line. A second break finds that mark set and makes an empty span, a blank line.
        if (pending.empty() && !spans.empty() && !spans.back().lineBreak) {
            spans.back().lineBreak = true;
            return;
        }
        const Style& style = styles.back();
        spans.push_back({std::move(pending), style.color, style.size, style.bold, style.italic, lineBreak});
        // A moved-from string has no certain content, so it is cleared before reuse.
        pending.clear();
    };
    const std::string source = text();
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\n') {
            flush(true);
            continue;
        }
        if (c == '[') {
            const std::size_t close = source.find(']', i);
            if (close != std::string::npos) {
                // The text so far keeps the style it was written in.
                flush(false);
                if (ApplyTag(std::string_view(source).substr(i + 1, close - i - 1), styles)) {
                    i = close;
                    continue;
                }
            }
        }
        // A refused tag lands here with its "[" only, and scanning goes on just after it, so
        // "[x[b]" still finds the "[b]".
        pending += c;
    }
    flush(false);
    return spans;
}

std::string RichTextField::PlainText() const {
    std::string plain;
    for (const Span& span : Spans()) {
        plain += span.text;
        if (span.lineBreak) plain += '\n';
    }
    return plain;
}

std::vector<RichTextField::Placed> RichTextField::Layout(core::Vector2* size) const {
    render::TextRenderer& measurer = Settings::Text();
    const std::string family = font().empty() ? Settings::defaultFont() : font();
    std::vector<Placed> placed;
    // The last entry is the start of the open line; once all lines are closed, it is the end of
    // the placed pieces, one entry more than lineWidths has.
    std::vector<std::size_t> lineStarts{0};
    std::vector<float> lineWidths;
    float x = 0, y = 0, lineHeight = 0, widest = 0;
    const auto endLine = [&] {
        // A line with no text still takes up height, that of an X in the field's own size.
        if (lineHeight == 0) lineHeight = measurer.Measure("X", fontSize(), 0, family).y;
        for (std::size_t i = lineStarts.back(); i < placed.size(); ++i) placed[i].offset.y = y;
        lineWidths.push_back(x);
        widest = std::max(widest, x);
        y += lineHeight;
        x = 0;
        lineHeight = 0;
        lineStarts.push_back(placed.size());
    };
    for (const Span& span : Spans()) {
        if (!span.text.empty()) {
            const core::Vector2 measured = measurer.Measure(span.text, span.size, 0, family, span.bold, span.italic);
            placed.push_back({span, {x, 0}});
            x += measured.x;
            lineHeight = std::max(lineHeight, measured.y);
        }
        if (span.lineBreak) endLine();
    }
    // Text after the last break still needs its line closed; a trailing break adds no further
    // line.
    if (placed.size() > lineStarts.back()) endLine();
    // Lines align within the box when it is wider than they are.
    const float box = autoSize() == AutoSize::Both ? widest : std::max(widest, width());
    for (std::size_t line = 0; line + 1 < lineStarts.size(); ++line) {
        // With a box of 300, centred lines of 200 and 100 shift by 50 and 100. The box is at least
        // the widest line, so slack is not negative.
        const float slack = box - lineWidths[line];
        const float shift = align() == HorizontalAlign::Center  ? slack / 2
                            : align() == HorizontalAlign::Right ? slack
                                                                : 0;
        for (std::size_t i = lineStarts[line]; i < lineStarts[line + 1]; ++i) placed[i].offset.x += shift;
    }
    if (size) *size = placed.empty() ? core::Vector2{} : core::Vector2{widest, y};
    return placed;
}

// Both arguments go unused: the size comes from the marked-up text, and there is no wrapping.
core::Vector2 RichTextField::Measure(const std::string&, float) const {
    core::Vector2 size;
    Layout(&size);
    return size;
}

void RichTextField::Draw(render::Renderer& renderer, const DrawState& state) const {
    const std::string family = font().empty() ? Settings::defaultFont() : font();
    const float top = TopOffset();
    for (const Placed& piece : Layout(nullptr)) {
        render::TextRun run;
        run.text = piece.span.text;
        run.font = family;
        run.size = piece.span.size;
        run.bold = piece.span.bold;
        run.italic = piece.span.italic;
        run.color = state.Tint(piece.span.color);
        const core::Matrix2D offset{1, 0, 0, 1, piece.offset.x, piece.offset.y + top};
        // A fresh copy for each piece, so that offsets do not add up.
        DrawState placed = state;
        placed.matrix = state.matrix * offset;
        renderer.DrawText(run, placed.Placement());
    }
}

}  // namespace engine::toolkit
