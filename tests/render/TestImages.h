#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace render_test {

// A file name in the temporary folder that no other test process uses.
inline std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("vellomar-render-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

inline void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Channels within a few steps of the wanted colour (0..1), as filtering and rounding allow.
inline bool Near(Rgba pixel, engine::core::Color color, int tolerance = 6) {
    const auto close = [tolerance](int actual, float wanted) {
        return std::abs(actual - static_cast<int>(wanted * 255 + 0.5f)) <= tolerance;
    };
    return close(pixel.r, color.r) && close(pixel.g, color.g) && close(pixel.b, color.b);
}

inline std::ostream& operator<<(std::ostream& out, Rgba p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

// A PNG read back through SDL_image, pixels addressed from the top left.
class Image {
public:
    explicit Image(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    bool Loaded() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    Rgba At(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba At(engine::core::Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface;
};

}  // namespace render_test
