/*
 * Breaks text into lines, measures and aligns them, and renders single lines with SDL_ttf fonts.
 * Layout and Measure build a byte key from the text and its style and share one cache; on a miss,
 * FindFont opens or reuses a font and each paragraph is wrapped and placed. Both write the same
 * key member and may empty the cache, so calls change shared state even when they only measure.
 * RenderLine picks its font the same way, which keeps drawn and measured widths in step.
 */
#include "engine/render/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Font.h"

namespace engine::render {

namespace {

// Layouts are cheap to rebuild; the cache only saves measuring the same texts every frame.
constexpr std::size_t MaxCachedLayouts = 4096;

// "DejaVu Sans", "dejavu-sans" and "DEJAVU_SANS" all come out as "dejavusans", the form FindFont
// compares with.
std::string NormalisedName(std::string_view name) {
    std::string normalised;
    for (unsigned char c : name)
        if (c != ' ' && c != '-' && c != '_') normalised.push_back(static_cast<char>(std::tolower(c)));
    return normalised;
}

const char* FileFor(bool bold, bool italic) {
    if (bold && italic) return "DejaVuSans-BoldOblique.ttf";
    if (bold) return "DejaVuSans-Bold.ttf";
    if (italic) return "DejaVuSans-Oblique.ttf";
    return "DejaVuSans.ttf";
}

// Bytes taken by the UTF-8 sequence that starts at text[0] (1 for a stray byte).
std::size_t CodePointLength(std::string_view text) {
    // Needs text that is not empty. A lead byte of 0xC3 gives 2, and a continuation byte such as
    // 0xA9 gives 1.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    // A sequence cut off at the end of the text counts only the bytes that are left, so callers
    // never step past the end.
    return std::min(length, text.size());
}

// Bytes of the longest run of whole characters that fits the width; at least one character, so a
// narrow box still makes progress.
std::size_t FittingPrefix(const Font& font, std::string_view text, float width) {
    std::size_t fits = CodePointLength(text);
    while (fits < text.size()) {
        const std::size_t next = fits + CodePointLength(text.substr(fits));
        // Measures the whole prefix rather than adding up character widths, so the piece is judged
        // by the same measure the finished line gets.
        if (font.Measure(text.substr(0, next)) > width) break;
        fits = next;
    }
    return fits;
}

// Fills lines greedily, word by word. With room for four equal characters, "aa b ccc" gives "aa b"
// and "ccc".
void WrapParagraph(const Font& font, std::string_view paragraph, float wrapWidth, std::vector<std::string>& out) {
    if (wrapWidth <= 0) {
        out.emplace_back(paragraph);
        return;
    }
    std::string line;
    // Tells a line that is begun but empty from no line at all. An empty word that fits begins
    // one, which is how blank paragraphs and leading spaces are kept.
    bool started = false;
    std::size_t position = 0;
    while (true) {
        const std::size_t space = std::min(paragraph.find(' ', position), paragraph.size());
        const std::string_view word = paragraph.substr(position, space - position);
        const std::string candidate = started ? line + ' ' + std::string(word) : std::string(word);
        if (font.Measure(candidate) <= wrapWidth) {
            line = candidate;
            started = true;
        } else {
            // The space where the line breaks belongs to neither line.
            if (started) out.push_back(line);
            line.clear();
            started = false;
            std::string_view rest = word;
            // A word wider than the box is cut into pieces: ten equal characters with room for
            // four give two full lines, and the last two stay open for the next word to join.
            while (!rest.empty() && font.Measure(rest) > wrapWidth) {
                const std::size_t cut = FittingPrefix(font, rest, wrapWidth);
                out.emplace_back(rest.substr(0, cut));
                rest = rest.substr(cut);
            }
            if (!rest.empty()) {
                line = std::string(rest);
                started = true;
            }
        }
        if (space >= paragraph.size()) break;
        // After a trailing space this equals the paragraph's size, which substr accepts, so the
        // next pass sees one last empty word and ends.
        position = space + 1;
    }
    if (started) out.push_back(line);
}

// Suits types without padding only: stray padding bytes would make equal values give different
// keys.
template <class T>
void AppendBytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

// Everything a layout depends on, the numbers as their bytes: the key is made for every text drawn or
// measured, every frame, so it must not go through number formatting.
void MakeLayoutKey(std::string& key, std::string_view text, std::string_view font, float size, bool bold,
                   bool italic, float wrapWidth, TextAlign align, float lineSpacing) {
    key.clear();
    key.append(font);
    key += '\x1f';
    // The rounded size goes in, so 23.8 and 24.2 share one layout, as they share one font.
    AppendBytes(key, TextRenderer::PixelSize(size));
    key += static_cast<char>((bold ? 1 : 0) | (italic ? 2 : 0));
    AppendBytes(key, wrapWidth);
    AppendBytes(key, align);
    AppendBytes(key, lineSpacing);
    // The text comes last because the fields before it have fixed widths, so it needs no
    // terminator of its own.
    key.append(text);
}

}  // namespace

TextRenderer::TextRenderer() {
    ready = TTF_Init() == 0;
    if (!ready) core::Log::Error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
    // Fonts must be closed while SDL_ttf is still running; left to the member's own destruction,
    // they would close after TTF_Quit.
    fonts.clear();
    if (ready) TTF_Quit();
}

int TextRenderer::PixelSize(float size) {
    // Written as a negation so that NaN, which fails every comparison, also gives 1. The cap below
    // comes before rounding, so a huge size cannot overflow: 23.5 gives 24 and 5000 gives 1024.
    if (!(size >= 1)) return 1;
    return static_cast<int>(std::lround(std::min(size, static_cast<float>(MaxPixelSize))));
}

const Font* TextRenderer::FindFont(const TextRun& run) {
    if (!ready) return nullptr;
    const std::string name = NormalisedName(run.font);
    // The insert runs last, so names that mean the default are not recorded. The set holds names
    // as written, so two spellings of one absent font warn separately.
    if (!name.empty() && name != "dejavusans" && warnedNames.insert(run.font).second)
        core::Log::Warning("text: font '" + run.font + "' is not present; using DejaVu Sans");
    const std::pair<std::string, int> key{std::string(FontFolder) + FileFor(run.bold, run.italic),
                                          PixelSize(run.size)};
    auto found = fonts.find(key);
    if (found == fonts.end()) found = fonts.emplace(key, Font::Open(key.first, key.second)).first;
    return found->second.get();
}

const TextLayout& TextRenderer::Layout(const TextRun& run) {
    MakeLayoutKey(key, run.text, run.font, run.size, run.bold, run.italic, run.wrapWidth, run.align, run.lineSpacing);
    if (auto found = layouts.find(key); found != layouts.end()) return found->second;

    TextLayout layout;
    const Font* font = FindFont(run);
    // Without a font or text the layout keeps no lines and zero size, and is cached like any
    // other.
    if (font && !run.text.empty()) {
        std::vector<std::string> lines;
        std::string_view rest = run.text;
        while (true) {
            const std::size_t newline = std::min(rest.find('\n'), rest.size());
            WrapParagraph(*font, rest.substr(0, newline), run.wrapWidth, lines);
            // The test follows the wrapping, so the piece after the last newline is handled too:
            // unwrapped, "a\n" gives "a" and an empty line.
            if (newline >= rest.size()) break;
            rest = rest.substr(newline + 1);
        }
        layout.lineHeight = font->LineHeight() * run.lineSpacing;
        for (auto& text : lines) {
            const float width = font->Measure(text);
            layout.size.x = std::max(layout.size.x, width);
            layout.lines.push_back({std::move(text), {}, width});
        }
        const float boxWidth = run.wrapWidth > 0 ? run.wrapWidth : layout.size.x;
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            TextLine& line = layout.lines[i];
            // In a box 200 wide, a line of 120 leaves 80: centred it starts at 40, right-aligned
            // at 80. A single character wider than the box makes this negative and sticks out on
            // the left.
            const float slack = boxWidth - line.width;
            const float x = run.align == TextAlign::Center ? slack / 2 : run.align == TextAlign::Right ? slack : 0;
            line.offset = {x, layout.lineHeight * static_cast<float>(i)};
        }
        layout.size.y = layout.lineHeight * static_cast<float>(layout.lines.size());
    }
    // Clearing before the insert keeps the new entry alive for the caller, but ends references
    // returned earlier.
    if (layouts.size() >= MaxCachedLayouts) layouts.clear();
    // The key built at the top is still intact here, because FindFont's own key is a local that
    // hides the member.
    return layouts.emplace(key, std::move(layout)).first->second;
}

core::Vector2 TextRenderer::Measure(std::string_view text, float size, float wrapWidth, std::string_view font,
                                    bool bold, bool italic) {
    TextRun run;
    // Looks up with the views first, so a hit builds no strings for a run. The default alignment
    // and spacing come from TextRun, so entries are shared with runs laid out that way.
    MakeLayoutKey(key, text, font, size, bold, italic, wrapWidth, run.align, run.lineSpacing);
    if (auto found = layouts.find(key); found != layouts.end()) return found->second.size;
    run.text = std::string(text);
    run.font = std::string(font);
    run.size = size;
    run.bold = bold;
    run.italic = italic;
    run.wrapWidth = wrapWidth;
    return Layout(run).size;
}

SurfacePtr TextRenderer::RenderLine(const TextRun& run, std::string_view line) {
    const Font* font = FindFont(run);
    return font ? font->Render(line) : nullptr;
}

}  // namespace engine::render
