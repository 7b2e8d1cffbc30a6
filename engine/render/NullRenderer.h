#pragma once

#include "engine/render/Renderer.h"

namespace engine::render {

// The headless backend: counts what it would draw and draws nothing; needs no video. Text is still
// measured through SDL_ttf, so layouts match the window's.
class NullRenderer final : public Renderer {
public:
    bool Screenshot(const std::string& path) override;

protected:
    void OnBeginFrame(core::Color) override {}
    void OnDrawSprite(const Texture&, core::Rect, const Quad&, core::Color) override {}
    void OnFillQuad(const Quad&, core::Color) override {}
    void OnDrawTextLine(const TextRun&, const TextLine&, const Affine&) override {}
    void OnClipChanged() override {}
    void OnEndFrame() override {}
};

}  // namespace engine::render
