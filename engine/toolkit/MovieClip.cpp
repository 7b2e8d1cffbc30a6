/*
 * Advances through its frames by elapsed time and draws the current one stretched over its box.
 * Tick returns false when paused or with fewer than two frames; SetFrames, SetPlaying and
 * OnStageChanged start the ticking again. While there are frames, current is a valid index, since
 * SetFrames resets it, SetFrame clamps it and Tick wraps it, and Draw relies on that.
 */
#include "engine/toolkit/MovieClip.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/toolkit/Image.h"

namespace engine::toolkit {

MovieClip::MovieClip() = default;

MovieClip::~MovieClip() = default;

void MovieClip::SetFrames(std::vector<Frame> value, float interval) {
    frames = std::move(value);
    frameInterval = interval > 0 ? interval : 0.1f;
    current = 0;
    elapsed = 0;
    if (isPlaying) StartTicking();
}

void MovieClip::SetPlaying(bool value) {
    isPlaying = value;
    if (isPlaying) StartTicking();
}

void MovieClip::SetFrame(int value) {
    current = frames.empty() ? 0 : std::clamp(value, 0, frameCount() - 1);
    // The chosen frame gets its full time.
    elapsed = 0;
}

void MovieClip::OnStageChanged() {
    if (onStage() && isPlaying) StartTicking();
}

bool MovieClip::Tick() {
    if (!isPlaying || frames.size() < 2) return false;
    elapsed += core::Time::deltaTime();
    // One long tick can pass several frames, and the remainder is kept: at interval 0.1 without
    // delays, 0.25 seconds advance two frames and leave 0.05.
    while (true) {
        const float length = frameInterval + frames[static_cast<std::size_t>(current)].delay;
        if (elapsed < length) break;
        elapsed -= length;
        current = (current + 1) % frameCount();
    }
    return true;
}

void MovieClip::Draw(render::Renderer& renderer, const DrawState& state) const {
    if (width() <= 0 || height() <= 0) return;
    const render::Quad quad = render::Quad::FromRect({0, 0, width(), height()}).Transformed(state.Placement());
    const render::Texture* texture = frames.empty() ? nullptr : frames[static_cast<std::size_t>(current)].texture.get();
    if (texture)
        renderer.DrawSprite(*texture,
                            {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, quad,
                            state.Tint(tint));
    else
        renderer.FillRect(quad, state.Tint(Image::PlaceholderColor * tint));
}

}  // namespace engine::toolkit
