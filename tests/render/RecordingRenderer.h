/*
 * A renderer backend for tests that puts nothing on a screen: each sprite that reaches
 * OnDrawSprite is appended to a public list, and the other drawing hooks do nothing. OnBeginFrame
 * empties the list, so the sprites stay readable after EndFrame until the next frame begins.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace render_test {

// Keeps every sprite of the frame, so a test can check where it landed and how it was tinted.
class RecordingRenderer final : public engine::render::Renderer {
public:
    struct SpriteDraw {
        // Borrowed from the draw call, not owned: valid only while that texture lives.
        const engine::render::Texture* texture;
        engine::core::Rect source;
        engine::render::Quad corners;
        engine::core::Color tint;
    };

    bool Screenshot(const std::string&) override { return false; }

    std::vector<SpriteDraw> sprites;

protected:
    void OnBeginFrame(engine::core::Color) override { sprites.clear(); }
    void OnDrawSprite(const engine::render::Texture& texture, engine::core::Rect source,
                      const engine::render::Quad& corners, engine::core::Color tint) override {
        sprites.push_back({&texture, source, corners, tint});
    }
    void OnFillQuad(const engine::render::Quad&, engine::core::Color) override {}
    void OnDrawTextLine(const engine::render::TextRun&, const engine::render::TextLine&,
                        const engine::render::Affine&) override {}
    void OnClipChanged() override {}
    void OnEndFrame() override {}
};

}  // namespace render_test
