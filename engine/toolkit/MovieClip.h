#pragma once

#include <memory>
#include <vector>

#include "engine/toolkit/Element.h"

namespace engine::render {
class Texture;
}

namespace engine::toolkit {

// Frames of pictures shown in turn, each for the clip's interval plus its own delay, round and round
// while it plays on stage (scaled time). A frame without a picture is a grey placeholder.
class MovieClip final : public Element {
public:
    struct Frame {
        std::shared_ptr<render::Texture> texture;
        float delay = 0;
    };

    MovieClip();
    ~MovieClip() override;

    void SetFrames(std::vector<Frame> value, float interval);
    int frameCount() const { return static_cast<int>(frames.size()); }
    float interval() const { return frameInterval; }

    bool playing() const { return isPlaying; }
    void SetPlaying(bool value);
    int frame() const { return current; }
    // Kept within the frames.
    void SetFrame(int value);

    core::Color color() const override { return tint; }
    void SetColor(core::Color value) override { tint = value; }

protected:
    void Draw(render::Renderer& renderer, const DrawState& state) const override;
    void OnStageChanged() override;
    bool Tick() override;

private:
    std::vector<Frame> frames;
    float frameInterval = 0.1f;
    bool isPlaying = true;
    int current = 0;
    float elapsed = 0;
    core::Color tint = core::Color::White();
};

}  // namespace engine::toolkit
