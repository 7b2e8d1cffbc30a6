/*
 * Measures text and renders it to surfaces through SDL_ttf. Both calls first copy the view into a
 * std::string, because SDL_ttf needs a terminated string.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine::render {

Font::Font(TtfFontPtr font_) : font(std::move(font_)) {}

std::unique_ptr<Font> Font::Open(const std::string& file, int pixelSize) {
    TtfFontPtr opened(TTF_OpenFont(file.c_str(), pixelSize));
    if (!opened) {
        core::Log::Error("font: cannot open '" + file + "': " + TTF_GetError());
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Font>(new Font(std::move(opened)));
}

float Font::Measure(std::string_view text) const {
    if (text.empty()) return 0;
    int width = 0, height = 0;
    // A failed measurement counts as zero width and is not logged.
    if (TTF_SizeUTF8(font.get(), std::string(text).c_str(), &width, &height) != 0) return 0;
    return static_cast<float>(width);
}

float Font::LineHeight() const { return static_cast<float>(TTF_FontLineSkip(font.get())); }

// Null also stands for a failed render, which is logged, so callers must check the result.
SurfacePtr Font::Render(std::string_view text) const {
    if (text.empty()) return nullptr;
    SurfacePtr surface(TTF_RenderUTF8_Blended(font.get(), std::string(text).c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) core::Log::Error(std::string("font: cannot render text: ") + TTF_GetError());
    return surface;
}

}  // namespace engine::render
