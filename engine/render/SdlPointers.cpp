/*
 * Each deleter is defined here, where the SDL headers are included, so code holding the pointers
 * can do with the forward declarations. unique_ptr calls them for non-null pointers only.
 */
#include "engine/render/SdlPointers.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine::render {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlTextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlRendererDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlWindowDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void TtfFontDeleter::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

}  // namespace engine::render
