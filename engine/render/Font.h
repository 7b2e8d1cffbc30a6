#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/SdlPointers.h"

namespace engine::render {

// One font file opened at one pixel size, through SDL_ttf.
class Font {
public:
    // Null with an error when the file cannot be opened.
    static std::unique_ptr<Font> Open(const std::string& file, int pixelSize);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float Measure(std::string_view text) const;
    float LineHeight() const;
    // The text in white on transparent, to be tinted when drawn; null for empty text.
    SurfacePtr Render(std::string_view text) const;

private:
    explicit Font(TtfFontPtr font);

    TtfFontPtr font;
};

}  // namespace engine::render
