#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine.h"
#include "engine/render/Quad.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextRun.h"
#include "engine/render/Texture.h"

namespace engine::render {

// What the engine draws through, on every backend. Coordinates are the 1080 x 1920 design space, origin
// at the top left, y down. Calls outside BeginFrame / EndFrame are refused with an error. Draws that a
// clipping rectangle hides entirely are skipped and not counted, so the counts say what is visible.
class Renderer {
public:
    static constexpr core::Vector2 DesignSize{1080, 1920};

    struct Counts {
        int sprites = 0;
        int rects = 0;  // filled and outlined
        int texts = 0;  // text runs
        constexpr bool operator==(const Counts&) const = default;
    };

    Renderer() = default;
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame: the design space is cleared to `clear` (a window's bars stay black) and the
    // counts start from zero.
    void BeginFrame(core::Color clear);
    void EndFrame();
    bool InFrame() const { return inFrame; }

    // `sourcePixels` is a rectangle of the texture with its origin at the top left; its corners land
    // on the quad's corners. The tint multiplies colour and alpha.
    void DrawSprite(const Texture& texture, core::Rect sourcePixels, const Quad& corners,
                    core::Color tint = core::Color::White());
    void DrawSprite(const Sprite& sprite, const Quad& corners, core::Color tint = core::Color::White());
    void FillRect(const Quad& corners, core::Color color);
    // An outline drawn inside the quad's edges, `thickness` design units wide.
    void DrawRect(const Quad& corners, core::Color color, float thickness = 1);
    // `placement` maps the run's box (origin top left, y down; see TextLayout) into the design space.
    void DrawText(const TextRun& run, const Affine& placement);
    void DrawText(const TextRun& run, core::Vector2 topLeft) { DrawText(run, Affine::Translation(topLeft)); }

    // Clipping rectangles nest: each one pushed is cut by the ones below it.
    void PushClip(core::Rect rect);
    void PopClip();

    // Writes what has been drawn so far this frame as a PNG; call it between the last draw and
    // EndFrame. False with an error when the backend cannot.
    virtual bool Screenshot(const std::string& path) = 0;

    // What was drawn since BeginFrame; kept after EndFrame until the next frame begins.
    const Counts& FrameCounts() const { return counts; }
    TextRenderer& Text() { return text; }

protected:
    // The visible clipping rectangle, if any.
    const std::optional<core::Rect>& CurrentClip() const { return clip; }

    virtual void OnBeginFrame(core::Color clear) = 0;
    virtual void OnDrawSprite(const Texture& texture, core::Rect sourcePixels, const Quad& corners,
                              core::Color tint) = 0;
    virtual void OnFillQuad(const Quad& corners, core::Color color) = 0;
    virtual void OnDrawTextLine(const TextRun& run, const TextLine& line, const Affine& placement) = 0;
    virtual void OnClipChanged() = 0;
    virtual void OnEndFrame() = 0;

private:
    bool Accept(const char* call);
    bool Visible(const Quad& corners) const;
    void UpdateClip();

    TextRenderer text;
    bool inFrame = false;
    bool refusedOutsideFrame = false;
    Counts counts;
    std::vector<core::Rect> clipStack;
    std::optional<core::Rect> clip;
};

}  // namespace engine::render
