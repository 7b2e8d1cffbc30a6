#pragma once

#include <string>
#include <vector>

#include "engine/toolkit/TextField.h"

namespace engine::toolkit {

// A text with inline styles: [color=#RRGGBB]...[/color], [b]...[/b], [i]...[/i] and [size=N]...[/size],
// nested as needed. Anything else in brackets is plain text. Lines break only at '\n'; the pieces of a
// line are placed one after the other.
class RichTextField final : public TextField {
public:
    struct Span {
        std::string text;
        core::Color color;
        float size = 24;
        bool bold = false;
        bool italic = false;
        bool lineBreak = false;  // the span ends its line
    };

    // The text split into styled spans, the field's own style where the markup says nothing.
    std::vector<Span> Spans() const;
    // The text without its markup.
    std::string PlainText() const;

protected:
    std::string ShownText() const override { return PlainText(); }
    core::Vector2 Measure(const std::string& text, float wrapWidth) const override;
    void Draw(render::Renderer& renderer, const DrawState& state) const override;

private:
    struct Placed {
        Span span;
        core::Vector2 offset;
    };
    std::vector<Placed> Layout(core::Vector2* size) const;
};

}  // namespace engine::toolkit
