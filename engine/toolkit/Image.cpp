/*
 * Draws a tinted texture, or a flat placeholder, over the element's box, cut down to the fill
 * amount. Setting a shader name other than the plain one makes drawing use a brightened copy of
 * the texture. That copy is built on first need, kept between draws and dropped when the texture
 * changes.
 */
#include "engine/toolkit/Image.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/toolkit/HtmlColor.h"

namespace engine::toolkit {

namespace {

// How much a stand-in glow lifts each pixel towards white.
constexpr float GlowLift = 0.35f;

// Returns null when no texture of that size can be created; the caller then draws the original.
std::shared_ptr<render::Texture> Brightened(const render::Texture& source) {
    std::shared_ptr<render::Texture> copy = render::Texture::Create(source.Width(), source.Height());
    if (!copy) return nullptr;
    std::vector<core::Color> pixels = source.GetPixels();
    for (core::Color& pixel : pixels) {
        const float a = pixel.a;
        pixel = core::Color::Lerp(pixel, core::Color::White(), GlowLift);
        // The blend towards white would raise alpha too, making transparent pixels show. A channel
        // of 0.5 becomes 0.675, while alpha keeps its old value.
        pixel.a = a;
    }
    copy->SetPixels(pixels);
    copy->Apply();
    return copy;
}

}  // namespace

Image::Image() = default;

Image::~Image() = default;

void Image::SetTexture(std::shared_ptr<render::Texture> value) {
    // Setting the same texture again keeps the brightened copy, which would otherwise be rebuilt
    // pixel by pixel.
    if (value == picture) return;
    picture = std::move(value);
    brightened.reset();
}

bool Image::SetHtmlColor(std::string_view html) {
    const auto parsed = HtmlColor::Parse(html);
    if (!parsed) {
        core::Log::Warning("toolkit: \"" + std::string(html) + "\" is not a colour; image \"" + name() +
                           "\" keeps its colour");
        return false;
    }
    tint = *parsed;
    return true;
}

void Image::SetFillAmount(float value) { amount = std::clamp(value, 0.0f, 1.0f); }

void Image::SetShader(std::string value) {
    // The plain shader is stored as an empty name, the one state DrawnTexture tests for, so
    // shader() returns an empty string for it.
    if (value == PlainShader) value.clear();
    shaderName = std::move(value);
}

const render::Texture* Image::DrawnTexture() const {
    if (!picture || shaderName.empty()) return picture.get();
    // If the copy could not be made, the next draw tries again.
    if (!brightened) brightened = Brightened(*picture);
    return brightened ? brightened.get() : picture.get();
}

void Image::Draw(render::Renderer& renderer, const DrawState& state) const {
    core::Rect box{0, 0, width(), height()};
    const render::Texture* drawn = DrawnTexture();
    core::Rect source = drawn
                            ? core::Rect{0, 0, static_cast<float>(drawn->Width()), static_cast<float>(drawn->Height())}
                            : core::Rect{};
    if (method == FillMethod::Horizontal) {
        // Box and source shrink by the same share, so the picture is cropped and not squeezed. At
        // amount 0.25 from the right, a 200 wide box keeps 50 starting at x 150, and a 64 wide
        // texture keeps 16 starting at 48.
        const float keep = box.width * amount, keepSource = source.width * amount;
        if (origin == FillOrigin::Right) {
            box.x += box.width - keep;
            source.x += source.width - keepSource;
        }
        box.width = keep;
        source.width = keepSource;
    } else if (method == FillMethod::Vertical) {
        const float keep = box.height * amount, keepSource = source.height * amount;
        if (origin == FillOrigin::Bottom) {
            box.y += box.height - keep;
            source.y += source.height - keepSource;
        }
        box.height = keep;
        source.height = keepSource;
    }
    // A fill amount of 0 ends here when a fill method is set.
    if (box.width <= 0 || box.height <= 0) return;
    const render::Quad quad = render::Quad::FromRect(box).Transformed(state.Placement());
    if (drawn)
        renderer.DrawSprite(*drawn, source, quad, state.Tint(tint));
    else
        renderer.FillRect(quad, state.Tint(PlaceholderColor * tint));
}

}  // namespace engine::toolkit
