/*
 * A renderer that draws nothing and records the calls it receives, so a test can check what a root
 * asked for without a window. Draw runs one whole frame, and the drawing hooks fill the public
 * lists along the way.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace toolkit_test {

// Remembers what it was asked to draw, in order.
class SpyRenderer final : public engine::render::Renderer {
public:
    struct Sprite {
        engine::core::Color firstPixel;  // the texture's bottom-left pixel
        engine::core::Rect source;
        engine::render::Quad corners;
        engine::core::Color tint;
    };
    struct Fill {
        engine::render::Quad corners;
        engine::core::Color color;
    };

    bool Screenshot(const std::string&) override { return false; }

    // Draws the root's frame into this renderer.
    template <class Root>
    void Draw(const Root& root) {
        // Emptied first, so the lists describe the latest frame alone and do not grow from one
        // Draw to the next.
        sprites.clear();
        fills.clear();
        texts.clear();
        clips.clear();
        BeginFrame(engine::core::Color::Black());
        root.DrawFrame(*this);
        EndFrame();
    }

    // Order is kept within a list but not between lists: a fill and a sprite cannot be compared
    // for which came first.
    std::vector<Sprite> sprites;
    std::vector<Fill> fills;
    std::vector<std::string> texts;
    std::vector<engine::core::Rect> clips;

protected:
    void OnBeginFrame(engine::core::Color) override {}
    void OnDrawSprite(const engine::render::Texture& texture, engine::core::Rect source,
                      const engine::render::Quad& corners, engine::core::Color tint) override {
        // Keeps a pixel as a copy and not the texture itself, so a record stays readable after the
        // texture is gone.
        sprites.push_back({texture.GetPixel(0, 0), source, corners, tint});
    }
    void OnFillQuad(const engine::render::Quad& corners, engine::core::Color color) override {
        fills.push_back({corners, color});
    }
    void OnDrawTextLine(const engine::render::TextRun&, const engine::render::TextLine& line,
                        const engine::render::Affine&) override {
        texts.push_back(line.text);
    }
    void OnClipChanged() override {
        // Only a clip that is in force is recorded; a change that leaves no clip adds nothing.
        if (const auto& clip = CurrentClip()) clips.push_back(*clip);
    }
    void OnEndFrame() override {}
};

}  // namespace toolkit_test
