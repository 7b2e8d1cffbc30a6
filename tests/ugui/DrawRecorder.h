#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ugui/CanvasPass.h"

namespace ugui_test {

// A renderer that keeps every draw of the frame in order: fills, sprites and text lines.
class DrawRecorder final : public engine::render::Renderer {
public:
    enum class Kind { Fill, Sprite, Text };
    struct Draw {
        Kind kind;
        engine::render::Quad quad;  // fills and sprites
        engine::core::Rect source;  // sprites
        engine::core::Color color;
        std::string text;                  // text lines
        engine::render::Affine placement;  // text lines: the run's box into the design space
        float size = 0;                    // text lines
    };

    bool Screenshot(const std::string&) override { return false; }

    // One frame of the canvases.
    const std::vector<Draw>& DrawCanvases() {
        BeginFrame(engine::core::Color::Black());
        engine::ugui::CanvasPass::Draw(*this);
        EndFrame();
        return draws;
    }

    std::vector<engine::core::Color> Colors() const {
        std::vector<engine::core::Color> colors;
        for (const Draw& draw : draws) colors.push_back(draw.color);
        return colors;
    }

    std::vector<Draw> draws;

protected:
    void OnBeginFrame(engine::core::Color) override { draws.clear(); }
    void OnDrawSprite(const engine::render::Texture&, engine::core::Rect source, const engine::render::Quad& corners,
                      engine::core::Color tint) override {
        draws.push_back({Kind::Sprite, corners, source, tint, {}, {}, 0});
    }
    void OnFillQuad(const engine::render::Quad& corners, engine::core::Color color) override {
        draws.push_back({Kind::Fill, corners, {}, color, {}, {}, 0});
    }
    void OnDrawTextLine(const engine::render::TextRun& run, const engine::render::TextLine& line,
                        const engine::render::Affine& placement) override {
        draws.push_back({Kind::Text, {}, {}, run.color, line.text, placement, run.size});
    }
    void OnClipChanged() override {}
    void OnEndFrame() override {}
};

}  // namespace ugui_test
