/*
 * Turns marked-up text into styled spans in one pass from left to right. Parse looks for each '<',
 * has ReadTag judge what follows it, and keeps a stack of the styles to return to when tags close.
 * Append gathers the output and joins neighbours of equal style, so a rejected tag that is put out
 * in pieces still reads as one run. The value parsers take a value whole or refuse it, and a
 * refusal turns the tag back into text.
 */
#include "engine/ugui/RichText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace engine::ugui {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

struct Tag {
    TagKind kind;
    bool closing;
    RichText::Style applied;  // for an opening tag: the style it starts
};

// An entry of the stack of tags still open: `before` is the style that its closing tag brings
// back.
struct OpenTag {
    TagKind kind;
    RichText::Style before;
};

// Names are compared exactly, so "Red" does not match "red". Alpha is left to the colour's
// default.
constexpr std::array<std::pair<std::string_view, core::Color>, 16> NamedColors{{
    {"aqua", {0, 1, 1}},
    {"black", {0, 0, 0}},
    {"blue", {0, 0, 1}},
    {"brown", {0.647f, 0.165f, 0.165f}},
    {"cyan", {0, 1, 1}},
    {"darkblue", {0, 0, 0.627f}},
    {"green", {0, 0.502f, 0}},
    {"grey", {0.502f, 0.502f, 0.502f}},
    {"lime", {0, 1, 0}},
    {"magenta", {1, 0, 1}},
    {"orange", {1, 0.647f, 0}},
    {"purple", {0.502f, 0, 0.502f}},
    {"red", {1, 0, 0}},
    {"silver", {0.753f, 0.753f, 0.753f}},
    {"white", {1, 1, 1}},
    {"yellow", {1, 1, 0}},
}};

// The whole text must be digits: from_chars stops at the first character it can't use, so the end
// is checked as well. It takes no "0x" prefix.
bool ParseHex(std::string_view digits, std::uint32_t& value) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return error == std::errc() && end == digits.data() + digits.size();
}

// Whole positive numbers only: "12px", "1.5", "0" and an empty value are refused, and `size` is
// then left as it was.
bool ParseSize(std::string_view text, float& size) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return false;
    size = static_cast<float>(value);
    return true;
}

// The tag in `body` (what lies between '<' and '>'), or false when it is not one.
bool ReadTag(std::string_view body, const RichText::Style& current, Tag& tag) {
    tag.closing = !body.empty() && body.front() == '/';
    if (tag.closing) body.remove_prefix(1);
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view value = hasValue ? body.substr(equals + 1) : std::string_view();
    if (tag.closing && hasValue) return false;
    // Starting from the current style makes nested tags add up: a colour opened inside bold text
    // stays bold.
    tag.applied = current;
    if (name == "b" || name == "i") {
        if (hasValue) return false;
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        (name == "b" ? tag.applied.bold : tag.applied.italic) = true;
        return true;
    }
    if (name == "color") {
        tag.kind = TagKind::Color;
        tag.applied.colored = true;
        // A closing tag carries no value, so it must skip the parsing, which would refuse the
        // empty text. An opening <color> without a value is refused for that reason.
        return tag.closing || RichText::ParseColor(value, tag.applied.color);
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        return tag.closing || ParseSize(value, tag.applied.size);
    }
    return false;
}

void Append(std::vector<RichText::Span>& spans, std::string_view text, const RichText::Style& style) {
    if (text.empty()) return;
    // Needs the whole style to match, colour and size included.
    if (!spans.empty() && spans.back().style == style)
        spans.back().text += text;
    else
        spans.push_back({std::string(text), style});
}

}  // namespace

bool RichText::ParseColor(std::string_view value, core::Color& color) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        std::uint32_t packed = 0;
        if ((digits.size() != 6 && digits.size() != 8) || !ParseHex(digits, packed)) return false;
        // Six digits get an opaque alpha byte, so both forms unpack alike: FF8000 becomes
        // FF8000FF, which gives 1, 0.502, 0 and 1.
        if (digits.size() == 6) packed = (packed << 8) | 0xFF;
        const auto channel = [packed](int shift) { return static_cast<float>((packed >> shift) & 0xFF) / 255.0f; };
        color = {channel(24), channel(16), channel(8), channel(0)};
        return true;
    }
    for (const auto& [name, named] : NamedColors) {
        if (name == value) {
            color = named;
            return true;
        }
    }
    return false;
}

std::vector<RichText::Span> RichText::Parse(std::string_view text, const Style& base) {
    std::vector<Span> spans;
    std::vector<OpenTag> open;
    Style current = base;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = text.find('<', position);
        if (start == std::string_view::npos) {
            Append(spans, text.substr(position), current);
            break;
        }
        Append(spans, text.substr(position, start - position), current);
        const std::size_t end = text.find('>', start + 1);
        // A '<' before the next '>' means this one opens no tag. In "1 < 2 <b>x</b>" the first '<'
        // is text, and <b> is still found afterwards.
        const std::size_t nextOpen = text.find('<', start + 1);
        Tag tag{};
        const bool wellFormed = end != std::string_view::npos &&
                                (nextOpen == std::string_view::npos || end < nextOpen) &&
                                ReadTag(text.substr(start + 1, end - start - 1), current, tag);
        bool used = false;
        if (wellFormed && !tag.closing) {
            open.push_back({tag.kind, current});
            current = tag.applied;
            // Only the innermost open tag can be closed. In "<b>b<i>c</b>d" the </b> meets an open
            // <i>, so it stays text and "c</b>d" comes out bold and italic.
            used = true;
        } else if (wellFormed && !open.empty() && open.back().kind == tag.kind) {
            // Bringing back the saved style, rather than clearing one flag, keeps what an outer
            // tag of the same kind or the base style had set.
            current = open.back().before;
            open.pop_back();
            used = true;
        }
        if (used) {
            position = end + 1;
        } else {
            // Shown as written: the '<' is text, and reading goes on after it.
            Append(spans, text.substr(start, 1), current);
            position = start + 1;
        }
    }
    return spans;
}

}  // namespace engine::ugui
