/*
 * Lays text out as lines of styled pieces and draws them in the rect. OnDraw asks LinesFor for the
 * lines, which calls Lay only when an input of the layout has changed. Lay splits the styled spans
 * into words and runs of spaces, breaks them into rows and merges each row into pieces. Placing,
 * truncating, colouring and the caret are left to OnDraw, so changing those costs no new layout.
 */
#include "engine/ugui/Text.h"

#include <algorithm>
#include <string_view>

namespace engine::ugui {

namespace {

constexpr core::Color DefaultTextColor{0.196f, 0.196f, 0.196f, 1};

}  // namespace

Text::Text() { SetColor(DefaultTextColor); }

Text::~Text() = default;

void Text::SetFontSize(int value) { size = std::max(1, value); }

RichText::Style Text::BaseStyle() const {
    RichText::Style base;
    base.bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    base.italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    base.size = static_cast<float>(size);
    return base;
}

std::vector<Text::Line> Text::Lay(render::TextRenderer& measure, float wrapWidth) const {
    const RichText::Style base = BaseStyle();
    const std::vector<RichText::Span> spans =
        rich ? RichText::Parse(value, base) : std::vector<RichText::Span>{{value, base}};
    const auto measured = [&](std::string_view text, const RichText::Style& each) {
        return measure.Measure(text, each.size, 0, fontName, each.bold, each.italic);
    };
    // A rect without width turns wrapping off instead of putting each word on its own line.
    const bool wrap = horizontal == HorizontalWrap::Wrap && wrapWidth > 0;

    // Words and runs of spaces, each measured on its own; a wrap drops the spaces where it breaks.
    struct Token {
        Piece piece;
        bool space;
    };
    // Starts with one row, so even an empty text gives a line, on which a caret can stand.
    std::vector<std::vector<Token>> rows(1);
    float rowWidth = 0;
    bool wrapped = false;
    for (const RichText::Span& span : spans) {
        const std::string_view text = span.text;
        std::size_t position = 0;
        while (position < text.size()) {
            if (text[position] == '\n') {
                rows.emplace_back();
                rowWidth = 0;
                wrapped = false;
                ++position;
                continue;
            }
            // A token is all spaces or has none. Only ' ' counts as a space here, so a tab belongs
            // to its word.
            const bool space = text[position] == ' ';
            std::size_t end = position;
            while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == space) ++end;
            const std::string_view token = text.substr(position, end - position);
            position = end;
            const core::Vector2 extent = measured(token, span.style);
            std::vector<Token>& row = rows.back();
            if (space && wrapped && row.empty()) continue;
            // A word glued to the one before (a style change inside it) does not break there.
            const bool glued = !row.empty() && !row.back().space;
            // Only a word can start a new row; spaces may run past the width. With a width of 30,
            // words of 20 and a space of 5, "aa bb" reaches 45 at the second word: the space is
            // dropped and "bb" opens the next row. On an empty row a word is placed whatever its
            // width.
            if (!space && wrap && !row.empty() && !glued && rowWidth + extent.x > wrapWidth) {
                while (!rows.back().empty() && rows.back().back().space) rows.back().pop_back();
                rows.emplace_back();
                rowWidth = 0;
                wrapped = true;
            }
            rows.back().push_back({{std::string(token), span.style, 0, extent.x, extent.y}, space});
            rowWidth += extent.x;
        }
    }

    // Gives rows without text, such as the one between two '\n', the height of a space in the base
    // style.
    const float emptyHeight = measured(" ", base).y;
    std::vector<Line> lines;
    for (const auto& row : rows) {
        Line line;
        for (const Token& token : row) {
            // Tokens of one style become one piece, drawn with one call. After a word of 20 and a
            // space of 5, a bold word starts a new piece at x 25.
            if (!line.pieces.empty() && line.pieces.back().style == token.piece.style) {
                Piece& last = line.pieces.back();
                last.text += token.piece.text;
                last.width += token.piece.width;
                last.height = std::max(last.height, token.piece.height);
            } else {
                line.pieces.push_back(token.piece);
                line.pieces.back().x = line.width;
            }
            line.width += token.piece.width;
            line.height = std::max(line.height, token.piece.height);
        }
        if (line.height <= 0) line.height = emptyHeight;
        lines.push_back(std::move(line));
    }
    return lines;
}

const std::vector<Text::Line>& Text::LinesFor(render::TextRenderer& measure, float wrapWidth) const {
    // Must compare everything Lay reads, or a change would go on showing old lines. The measurer
    // starts as null, so the first call lays out. The returned reference holds the new lines after
    // the next layout, not the old ones.
    const bool same = laid.measure == &measure && laid.text == value && laid.font == fontName && laid.size == size &&
                      laid.style == style && laid.horizontal == horizontal && laid.rich == rich &&
                      laid.wrapWidth == wrapWidth;
    if (!same) {
        laid.lines = Lay(measure, wrapWidth);
        laid.measure = &measure;
        laid.text = value;
        laid.font = fontName;
        laid.size = size;
        laid.style = style;
        laid.horizontal = horizontal;
        laid.rich = rich;
        laid.wrapWidth = wrapWidth;
    }
    return laid.lines;
}

void Text::OnDraw(render::Renderer& renderer, const render::Affine& localToDesign, float groupAlpha) const {
    const core::Rect area = rectTransform().rect();
    const std::vector<Line>& lines = LinesFor(renderer.Text(), area.width);

    std::vector<float> offsets;
    float total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float advance = lines[i].height * spacing;
        // Tests the line's own height, without the spacing after it. In a rect 40 high with lines
        // of 18 and spacing 1, the second ends at 36 and shows; the third would end at 54 and is
        // cut, with all after it.
        if (vertical == VerticalWrap::Truncate && i > 0 && total + lines[i].height > area.height) break;
        offsets.push_back(total);
        total += advance;
    }

    // The free space above the block: for 36 of 40 used, a middle anchor starts 2 below the top.
    // When overflowing lines exceed the rect the space is negative, so a lower anchor pushes the
    // block up past the top.
    const float blockTop = area.yMax() - (area.height - total) * VerticalFraction(anchor);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const Line& line = lines[i];
        const float top = blockTop - offsets[i];
        const float left = area.x + (area.width - line.width) * HorizontalFraction(anchor);
        for (const Piece& piece : line.pieces) {
            render::TextRun run;
            run.text = piece.text;
            run.font = fontName;
            run.size = piece.style.size;
            run.bold = piece.style.bold;
            run.italic = piece.style.italic;
            // A colour from markup replaces the text's own, but the group's alpha still applies.
            run.color = Tinted(piece.style.colored ? piece.style.color : color(), groupAlpha);
            // The run's box has its origin at the top left and y down; pieces share the line's bottom.
            const float pieceTop = top - (line.height - piece.height);
            renderer.DrawText(run, localToDesign * render::Affine{1, 0, 0, -1, left + piece.x, pieceTop});
        }
        // Follows the last line that is shown, which under truncation may not be the text's last.
        if (caret && i + 1 == offsets.size()) {
            // Grows with the font but stays at least 2 wide: size 14 gives 2, size 36 gives 3.
            const float width = std::max(2.0f, static_cast<float>(size) / 12);
            renderer.FillRect(LocalQuad({left + line.width, top - line.height, width, line.height}, localToDesign),
                              DrawColor(groupAlpha));
        }
    }
}

}  // namespace engine::ugui
