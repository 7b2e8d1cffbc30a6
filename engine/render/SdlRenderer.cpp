/*
 * Draws the engine's frames through SDL's 2D renderer. Create builds the window and renderer, and
 * the base class then calls the On... hooks between OnBeginFrame and OnEndFrame. Sprites, fills
 * and text lines all end in DrawGeometry as two triangles. Two caches feed it: uploads, keyed by
 * texture id, and textTextures, keyed by font, size, style and text. OnEndFrame advances the frame
 * counter that dates text entries and decides when Sweep trims both caches.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::render {

namespace {

// Unused text textures are dropped after this many frames; the sweep runs every SweepInterval frames.
constexpr std::uint64_t TextTextureLifetime = 300;
constexpr std::uint64_t SweepInterval = 60;

SDL_Color ToSdl(core::Color c) {
    const auto byte = [](float channel) {
        // Clamping comes first because a value above 1 would wrap around in a Uint8. A channel of
        // 0.5 gives 127.5, which rounds to 128.
        return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Driver positions depend on how SDL was built, so the index is looked up by name. The -1 for a
// missing driver, passed to SDL_CreateRenderer, lets SDL pick one itself.
int DriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == name) return i;
    }
    return -1;
}

// SDL's video, and its GL driver once loaded, stay up from the first window to the end of the run:
// Mesa is slow to load and leaves static allocations behind every time SDL unloads it with the last
// GL window.
struct VideoHold {
    bool video = false;
    bool gl = false;
};

VideoHold& Hold() {
    static VideoHold hold;
    return hold;
}

bool HoldVideo() {
    VideoHold& hold = Hold();
    // SDL counts subsystem starts, so one held start is enough for every window. If video has been
    // shut down since, both flags are reset, as the GL library went with it, and video is started
    // again.
    if (hold.video && SDL_WasInit(SDL_INIT_VIDEO)) return true;
    hold = {};
    hold.video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return hold.video;
}

void HoldGl() {
    VideoHold& hold = Hold();
    // A failed load leaves the flag false, so the next GL window tries again.
    if (!hold.gl) hold.gl = SDL_GL_LoadLibrary(nullptr) == 0;
}

void SetLogicalSize(SDL_Renderer* renderer) {
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(Renderer::DesignSize.x),
                             static_cast<int>(Renderer::DesignSize.y));
}

}  // namespace

// Tries OpenGL first unless software is asked for, then falls back to the software renderer. The
// window is held by a smart pointer from the start, so a later failure closes it again.
std::unique_ptr<SdlRenderer> SdlRenderer::Create(const Options& options) {
    if (options.width < 1 || options.height < 1 || options.width > 16384 || options.height > 16384) {
        core::Log::Error("renderer: window size " + std::to_string(options.width) + "x" +
                         std::to_string(options.height) + " is out of range");
        return nullptr;
    }
    if (!HoldVideo()) {
        core::Log::Error(std::string("renderer: SDL video did not start: ") + SDL_GetError());
        return nullptr;
    }
    SdlWindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         options.width, options.height, SDL_WINDOW_RESIZABLE));
    if (!window) {
        core::Log::Error(std::string("renderer: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SdlRendererPtr renderer;
    if (!options.software) {
        const int gl = DriverIndex("opengl");
        if (gl >= 0) renderer.reset(SDL_CreateRenderer(window.get(), gl, 0));
        if (renderer) {
            // Reached only when a GL renderer exists, so a run that falls back to software holds
            // no GL library.
            HoldGl();
        } else {
            core::Log::Info(std::string("renderer: no OpenGL (") + (gl >= 0 ? SDL_GetError() : "no driver") +
                            "); drawing with the software renderer");
        }
    }
    if (!renderer) {
        // Without this SDL opens a hidden GL window to decide how to present a software frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer.reset(SDL_CreateRenderer(window.get(), DriverIndex("software"), 0));
    }
    if (!renderer) {
        core::Log::Error(std::string("renderer: no SDL renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer.get(), &info);
    SetLogicalSize(renderer.get());
    // Geometry without a texture takes this blend mode, so translucent fills from OnFillQuad
    // depend on it.
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(window), std::move(renderer), info.name));
}

SdlRenderer::SdlRenderer(SdlWindowPtr window_, SdlRendererPtr renderer_, std::string backendName_)
    : window(std::move(window_)), renderer(std::move(renderer_)), backendName(std::move(backendName_)) {}

// Destroying an SDL renderer also frees the textures made with it, so a texture pointer released
// afterwards would refer to freed memory.
SdlRenderer::~SdlRenderer() {
    // Textures go before their renderer, the renderer before its window.
    textTextures.clear();
    uploads.clear();
    renderer.reset();
    window.reset();
}

void SdlRenderer::OnBeginFrame(core::Color clear) {
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    // SDL_RenderClear covers the whole window and paints the bars black. The clear colour then
    // goes on as a rectangle in logical coordinates, which reaches only the design space.
    SDL_RenderClear(renderer.get());
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer.get(), c.r, c.g, c.b, c.a);
    // The clear colour replaces the black, its alpha included, instead of blending with it.
    // Blending is switched back on below for the frame's fills.
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
    const SDL_FRect design{0, 0, DesignSize.x, DesignSize.y};
    SDL_RenderFillRectF(renderer.get(), &design);
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
}

void SdlRenderer::OnEndFrame() {
    SDL_RenderPresent(renderer.get());
    if (++frame % SweepInterval == 0) Sweep();
}

void SdlRenderer::Sweep() {
    // The weak pointer does not keep the engine's texture alive; once that has expired, the SDL
    // copy is dropped at the next sweep.
    std::erase_if(uploads, [](const auto& entry) { return entry.second.lifetime.expired(); });
    // Text last drawn when frame was 10 survives the sweep at 300 and goes at 360, the first
    // multiple of 60 above 310.
    std::erase_if(textTextures,
                  [this](const auto& entry) { return entry.second.lastUsed + TextTextureLifetime < frame; });
}

// Corners and uv share one order, clockwise from the top left, and the two triangles meet along
// the diagonal from corner 0 to corner 2. The colour multiplies the texture; with a null texture
// it fills the quad and uv has no effect.
void SdlRenderer::DrawGeometry(SDL_Texture* texture, const std::array<core::Vector2, 4>& uv, const Quad& corners,
                               core::Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {{corners.corners[i].x, corners.corners[i].y}, c, {uv[i].x, uv[i].y}};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer.get(), texture, vertices, 4, indices, 6);
}

// Returns the SDL copy of a texture, creating it on first use and refilling it when the version
// has changed. The pointer belongs to the cache, so callers must not free it.
SDL_Texture* SdlRenderer::Uploaded(const Texture& texture) {
    Upload& upload = uploads[texture.Id()];
    // The pointer is tested before the version, because a new entry starts at version 0 without
    // holding any pixels.
    if (upload.texture && upload.version == texture.Version()) return upload.texture.get();
    const SDL_Surface& surface = texture.Surface();
    if (!upload.texture) {
        upload.texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               surface.w, surface.h));
        if (!upload.texture) {
            core::Log::Error(std::string("renderer: cannot upload a texture: ") + SDL_GetError());
            // The lookup above inserted an empty entry; removing it leaves no trace of the
            // failure, and the next draw tries again. The upload reference is dead from here on.
            uploads.erase(texture.Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(upload.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(upload.texture.get(), SDL_ScaleModeLinear);
        upload.lifetime = texture.Lifetime();
    }
    // Rows are copied as they lie in memory, so the surface must hold RGBA32 pixels like the SDL
    // texture.
    SDL_UpdateTexture(upload.texture.get(), nullptr, surface.pixels, surface.pitch);
    upload.version = texture.Version();
    return upload.texture.get();
}

void SdlRenderer::OnDrawSprite(const Texture& texture, core::Rect sourcePixels, const Quad& corners,
                               core::Color tint) {
    SDL_Texture* uploaded = Uploaded(texture);
    if (!uploaded) return;
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    // Pixels become fractions of the texture: in a 200 x 100 texture, a source at (50, 0) sized
    // 100 x 50 gives u from 0.25 to 0.75 and v from 0 to 0.5.
    const float u0 = sourcePixels.x / w, v0 = sourcePixels.y / h;
    const float u1 = sourcePixels.xMax() / w, v1 = sourcePixels.yMax() / h;
    DrawGeometry(uploaded, {{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}}, corners, tint);
}

void SdlRenderer::OnFillQuad(const Quad& corners, core::Color color) { DrawGeometry(nullptr, {}, corners, color); }

// Finds or renders the picture of one line. Colour is not part of the key, since run.color is
// applied when drawing, so runs that differ only in colour share a texture. Failures are not
// stored and are tried again at the next draw.
const SdlRenderer::TextTexture* SdlRenderer::TextLineTexture(const TextRun& run, const std::string& line) {
    std::string key = run.font;
    // The separator keeps neighbouring parts apart: without it, font "A1" at size 2 and font "A"
    // at size 12 would share a key.
    key += '\x1f' + std::to_string(TextRenderer::PixelSize(run.size)) + (run.bold ? "b" : "") +
           (run.italic ? "i" : "") + '\x1f' + line;
    auto found = textTextures.find(key);
    if (found == textTextures.end()) {
        SurfacePtr surface = Text().RenderLine(run, line);
        if (!surface) return nullptr;
        TextTexture entry;
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer.get(), surface.get()));
        if (!entry.texture) {
            core::Log::Error(std::string("renderer: cannot upload text: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        entry.width = surface->w;
        entry.height = surface->h;
        found = textTextures.emplace(std::move(key), std::move(entry)).first;
    }
    found->second.lastUsed = frame;
    // Map elements do not move when others are added, so the pointer holds until Sweep removes the
    // entry.
    return &found->second;
}

void SdlRenderer::OnDrawTextLine(const TextRun& run, const TextLine& line, const Affine& placement) {
    const TextTexture* texture = TextLineTexture(run, line.text);
    if (!texture) return;
    // One texture pixel covers one unit of the run's box; scaling and rotation come from the
    // placement.
    const core::Rect box{line.offset.x, line.offset.y, static_cast<float>(texture->width),
                         static_cast<float>(texture->height)};
    DrawGeometry(texture->texture.get(), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, Quad::FromRect(box).Transformed(placement),
                 run.color);
}

void SdlRenderer::OnClipChanged() {
    const auto& clip = CurrentClip();
    if (!clip) {
        SDL_RenderSetClipRect(renderer.get(), nullptr);
        return;
    }
    // SDL clips to whole units, so edges round outwards and no partly covered unit is lost: x 10.4
    // to 15.4 becomes 10 to 16.
    const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    const int x1 = static_cast<int>(std::ceil(clip->xMax())), y1 = static_cast<int>(std::ceil(clip->yMax()));
    const SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer.get(), &rect);
}

bool SdlRenderer::Screenshot(const std::string& path) {
    if (!InFrame()) {
        core::Log::Error("renderer: screenshot '" + path + "' must be taken between BeginFrame and EndFrame");
        return false;
    }
    // Read the whole output: without the logical size the viewport is the window, bars included.
    SDL_RenderSetLogicalSize(renderer.get(), 0, 0);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    const bool read = shot && SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                                   shot->pitch) == 0;
    // Copied now, because the SDL calls that restore the state may replace the error text.
    const std::string readError = read ? "" : SDL_GetError();
    // The logical size and clip are put back before the result is checked, so the frame can go on
    // drawing even after a failed read.
    SetLogicalSize(renderer.get());
    OnClipChanged();
    if (!read) {
        core::Log::Error("renderer: cannot read the frame back for '" + path + "': " + readError);
        return false;
    }
    // The window shows every pixel opaque, whatever alpha the back buffer kept.
    for (int y = 0; y < height; ++y) {
        // Rows are pitch bytes apart, which may exceed width * 4. RGBA32 puts alpha in the fourth
        // byte of a pixel.
        auto* row = static_cast<Uint8*>(shot->pixels) + static_cast<std::ptrdiff_t>(y) * shot->pitch;
        for (int x = 0; x < width; ++x) row[x * 4 + 3] = 255;
    }
    if (IMG_SavePNG(shot.get(), path.c_str()) != 0) {
        core::Log::Error("renderer: cannot write screenshot '" + path + "': " + IMG_GetError());
        return false;
    }
    return true;
}

void SdlRenderer::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Key repeats are ignored, or holding F11 would keep switching back and forth. The switch
        // happens before the handler sees the event.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
        if (handler) handler(event);
    }
}

void SdlRenderer::ToggleFullscreen() {
    const Uint32 mode = Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window.get(), mode) != 0)
        core::Log::Error(std::string("renderer: cannot switch fullscreen: ") + SDL_GetError());
}

bool SdlRenderer::Fullscreen() const {
    // The desktop flag contains the plain fullscreen bit, so the whole mask is compared rather
    // than tested for any common bit.
    return (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

std::uint32_t SdlRenderer::WindowId() const { return SDL_GetWindowID(window.get()); }

// Computed from the current output size on each call, so a resize shows up at once; a stored
// result goes stale.
Letterbox SdlRenderer::WindowMapping() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    return Letterbox({static_cast<float>(width), static_cast<float>(height)}, DesignSize);
}

}  // namespace engine::render
