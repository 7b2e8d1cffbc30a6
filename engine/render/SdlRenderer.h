#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPointers.h"

union SDL_Event;

namespace engine::render {

// The window backend: an SDL window (resizable, portrait) drawn by SDL's OpenGL renderer where a GL
// driver exists and by SDL's software renderer otherwise. The design space is the renderer's logical
// size, so SDL fits it to the window once, keeping its aspect ratio with bars, rather than each sprite
// being scaled on its own. Works headless with SDL's offscreen video driver.
class SdlRenderer final : public Renderer {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Vellomar";
        bool software = false;  // skip OpenGL
    };

    // Null with an error when SDL cannot open a window or a renderer.
    static std::unique_ptr<SdlRenderer> Create(const Options& options);
    ~SdlRenderer() override;

    // The whole window, bars included, at its pixel size.
    bool Screenshot(const std::string& path) override;

    // Drains SDL's event queue. F11 toggles fullscreen here; every event, F11 too, then goes to
    // `handler` (engine/input turns them into pointer and key state).
    void PollEvents(const std::function<void(const SDL_Event&)>& handler);
    void ToggleFullscreen();
    bool Fullscreen() const;
    // SDL's name for the renderer in use: "opengl" or "software".
    const std::string& BackendName() const { return backendName; }
    // The window in output pixels and where the design space lies in it.
    Letterbox WindowMapping() const;
    // SDL's id of the window, as its events carry it.
    std::uint32_t WindowId() const;

protected:
    void OnBeginFrame(core::Color clear) override;
    void OnDrawSprite(const Texture& texture, core::Rect sourcePixels, const Quad& corners,
                      core::Color tint) override;
    void OnFillQuad(const Quad& corners, core::Color color) override;
    void OnDrawTextLine(const TextRun& run, const TextLine& line, const Affine& placement) override;
    void OnClipChanged() override;
    void OnEndFrame() override;

private:
    struct Upload {
        std::weak_ptr<const void> lifetime;
        std::uint64_t version = 0;
        SdlTexturePtr texture;
    };
    struct TextTexture {
        SdlTexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    SdlRenderer(SdlWindowPtr window, SdlRendererPtr renderer, std::string backendName);

    SDL_Texture* Uploaded(const Texture& texture);
    const TextTexture* TextLineTexture(const TextRun& run, const std::string& line);
    void DrawGeometry(SDL_Texture* texture, const std::array<core::Vector2, 4>& uv, const Quad& corners,
                      core::Color color);
    void Sweep();

    SdlWindowPtr window;
    SdlRendererPtr renderer;
    std::string backendName;
    std::unordered_map<std::uint64_t, Upload> uploads;
    std::unordered_map<std::string, TextTexture> textTextures;
    std::uint64_t frame = 0;
};

}  // namespace engine::render
