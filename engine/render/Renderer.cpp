/*
 * Filters and counts draws before a backend sees them. A draw first passes Accept, which wants an
 * open frame, then Visible, which tests its quad against the current clip; what remains is counted
 * and handed to the backend's On... hooks. PushClip and PopClip change clipStack, and UpdateClip
 * copies its top into clip, the value that Visible and the backends read.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::render {

namespace {

core::Rect Intersection(core::Rect a, core::Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not overlap give x1 below x0 or y1 below y0; the size then stops at zero
    // instead of going negative.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

core::Vector2 Normalised(core::Vector2 v) {
    const float length = v.Length();
    // A zero-length edge has no direction. The zero vector avoids dividing by zero and makes
    // DrawRect's strip for that edge collapse to nothing.
    return length > 0 ? v / length : core::Vector2{};
}

}  // namespace

Renderer::~Renderer() = default;

bool Renderer::Accept(const char* call) {
    if (inFrame) return true;
    // One message: a caller drawing outside frames usually does it every frame.
    if (!refusedOutsideFrame)
        core::Log::Error(std::string("renderer: ") + call + " outside BeginFrame/EndFrame is ignored");
    // Never reset, so one refusal silences later ones for this renderer, whichever call they come
    // from.
    refusedOutsideFrame = true;
    return false;
}

bool Renderer::Visible(const Quad& corners) const {
    if (!clip) return true;
    const core::Rect bounds = corners.Bounds();
    // Strict comparisons: a quad whose bounds only touch the clip's edge counts as hidden, and an
    // empty clip hides everything.
    return bounds.xMax() > clip->x && bounds.x < clip->xMax() && bounds.yMax() > clip->y && bounds.y < clip->yMax() &&
           clip->width > 0 && clip->height > 0;
}

void Renderer::BeginFrame(core::Color clear) {
    if (inFrame) {
        core::Log::Error("renderer: BeginFrame inside a frame; the frame is ended first");
        EndFrame();
    }
    inFrame = true;
    counts = {};
    clipStack.clear();
    UpdateClip();
    OnBeginFrame(clear);
}

void Renderer::EndFrame() {
    if (!Accept("EndFrame")) return;
    if (!clipStack.empty()) {
        core::Log::Error("renderer: " + std::to_string(clipStack.size()) + " clip(s) still pushed at EndFrame");
        // Done while inFrame is still true, so UpdateClip tells the backend and the next frame
        // starts unclipped.
        clipStack.clear();
        UpdateClip();
    }
    OnEndFrame();
    inFrame = false;
}

void Renderer::DrawSprite(const Texture& texture, core::Rect sourcePixels, const Quad& corners, core::Color tint) {
    if (!Accept("DrawSprite") || sourcePixels.width <= 0 || sourcePixels.height <= 0 || !Visible(corners)) return;
    ++counts.sprites;
    OnDrawSprite(texture, sourcePixels, corners, tint);
}

void Renderer::DrawSprite(const Sprite& sprite, const Quad& corners, core::Color tint) {
    if (!sprite.GetTexture()) return;
    DrawSprite(*sprite.GetTexture(), sprite.SourceRect(), corners, tint);
}

void Renderer::FillRect(const Quad& corners, core::Color color) {
    if (!Accept("FillRect") || !Visible(corners)) return;
    ++counts.rects;
    OnFillQuad(corners, color);
}

void Renderer::DrawRect(const Quad& corners, core::Color color, float thickness) {
    // The negated test refuses a NaN thickness as well as zero and negative ones.
    if (!Accept("DrawRect") || !Visible(corners) || !(thickness > 0)) return;
    ++counts.rects;
    const auto& p = corners.corners;
    const core::Vector2 centre = (p[0] + p[1] + p[2] + p[3]) / 4;
    for (int i = 0; i < 4; ++i) {
        const core::Vector2 a = p[i], b = p[(i + 1) % 4];
        const core::Vector2 along = Normalised(b - a);
        core::Vector2 inward{-along.y, along.x};
        // The perpendicular must point towards the centre, and a mirrored quad reverses its
        // winding. For a 100 x 50 box at the origin, the top edge gives (0, 1) and a dot product
        // of 25, so it is kept; thickness 2 then fills y from 0 to 2.
        if ((centre.x - a.x) * inward.x + (centre.y - a.y) * inward.y < 0) inward = -inward;
        const core::Vector2 step = inward * thickness;
        OnFillQuad({{a, b, b + step, a + step}}, color);
    }
}

void Renderer::DrawText(const TextRun& run, const Affine& placement) {
    if (!Accept("DrawText")) return;
    const TextLayout& layout = text.Layout(run);
    if (layout.lines.empty()) return;
    const float boxWidth = run.wrapWidth > 0 ? run.wrapWidth : layout.size.x;
    if (!Visible(Quad::FromRect({0, 0, boxWidth, layout.size.y}).Transformed(placement))) return;
    ++counts.texts;
    for (const TextLine& line : layout.lines)
        if (!line.text.empty()) OnDrawTextLine(run, line, placement);
}

void Renderer::PushClip(core::Rect rect) {
    if (!Accept("PushClip")) return;
    // Each entry is already cut by those below it, so popping restores the outer clip without
    // recomputing.
    clipStack.push_back(clipStack.empty() ? rect : Intersection(clipStack.back(), rect));
    UpdateClip();
}

void Renderer::PopClip() {
    if (!Accept("PopClip")) return;
    if (clipStack.empty()) {
        core::Log::Error("renderer: PopClip without a pushed clip is ignored");
        return;
    }
    clipStack.pop_back();
    UpdateClip();
}

void Renderer::UpdateClip() {
    std::optional<core::Rect> next;
    if (!clipStack.empty()) next = clipStack.back();
    // An unchanged clip, such as a nested push that cuts nothing away, costs no backend call.
    if (next == clip) return;
    clip = next;
    if (inFrame) OnClipChanged();
}

}  // namespace engine::render
