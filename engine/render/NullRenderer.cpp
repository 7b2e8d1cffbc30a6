/*
 * Refuses screenshots with a logged error, since this backend draws no pixels that could be saved.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

namespace engine::render {

bool NullRenderer::Screenshot(const std::string& path) {
    core::Log::Error("renderer: no screenshot '" + path +
                     "' from the null renderer; use the window backend (SDL_VIDEODRIVER=offscreen works headless)");
    return false;
}

}  // namespace engine::render
