#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/SdlPointers.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRun.h"

namespace engine::render {

class Font;

// Text through SDL_ttf with DejaVu Sans: resolves font names, lays out and measures runs, and renders
// lines for the window backend. Every backend measures through it, so a width measured headless is the
// width drawn in the window. A font name that is not present falls back to DejaVu Sans, with one
// warning per name.
class TextRenderer {
public:
    static constexpr const char* FontFolder = "/usr/share/fonts/truetype/dejavu/";
    static constexpr int MaxPixelSize = 1024;

    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Cached: the layout stays valid until the next call of Layout or Measure.
    const TextLayout& Layout(const TextRun& run);
    // Width of the widest line and height of all lines.
    core::Vector2 Measure(std::string_view text, float size, float wrapWidth = 0, std::string_view font = {},
                          bool bold = false, bool italic = false);
    // One line of the run in white, for a backend to tint; null for empty text or without a font.
    SurfacePtr RenderLine(const TextRun& run, std::string_view line);
    // The pixel size a run is drawn at.
    static int PixelSize(float size);

private:
    const Font* FindFont(const TextRun& run);

    bool ready = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;  // null: the file failed to open
    std::set<std::string> warnedNames;
    std::unordered_map<std::string, TextLayout> layouts;
    // The key of the last lookup, kept for its storage.
    std::string key;
};

}  // namespace engine::render
