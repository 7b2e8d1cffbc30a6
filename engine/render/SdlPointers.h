#pragma once

#include <memory>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;  // as SDL_ttf.h declares it

namespace engine::render {

// Owners of SDL objects: each frees its object with the matching SDL call.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* renderer) const;
};
struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const;
};
struct TtfFontDeleter {
    void operator()(TTF_Font* font) const;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;

}  // namespace engine::render
