#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/toolkit/DescriptionKinds.h"
#include "engine/toolkit/Element.h"

namespace engine::render {
class Texture;
}

namespace engine::toolkit {

// A picture stretched over its box, tinted by its colour. Its texture is shared with the package it
// came from, so removing the package never frees what an image still draws. Without a texture it is
// a grey placeholder. A fill draws only a share of it from one edge. A shader other than the plain
// one stands in for the glow shaders: the image is drawn brighter.
class Image : public Element {
public:
    static constexpr std::string_view PlainShader = "Toolkit/Image";
    static constexpr core::Color PlaceholderColor{0.5f, 0.5f, 0.5f, 1};

    Image();
    ~Image() override;

    const std::shared_ptr<render::Texture>& texture() const { return picture; }
    void SetTexture(std::shared_ptr<render::Texture> value);

    core::Color color() const override { return tint; }
    void SetColor(core::Color value) override { tint = value; }
    // "#RRGGBB" or "#AARRGGBB"; false, with a warning and no change, for other text.
    bool SetHtmlColor(std::string_view html);

    FillMethod fillMethod() const { return method; }
    void SetFillMethod(FillMethod value) { method = value; }
    FillOrigin fillOrigin() const { return origin; }
    void SetFillOrigin(FillOrigin value) { origin = value; }
    float fillAmount() const { return amount; }
    // Kept within 0 to 1.
    void SetFillAmount(float value);

    const std::string& shader() const { return shaderName; }
    void SetShader(std::string value);

protected:
    void Draw(render::Renderer& renderer, const DrawState& state) const override;

private:
    const render::Texture* DrawnTexture() const;

    std::shared_ptr<render::Texture> picture;
    mutable std::shared_ptr<render::Texture> brightened;
    core::Color tint = core::Color::White();
    FillMethod method = FillMethod::None;
    FillOrigin origin = FillOrigin::Left;
    float amount = 1;
    std::string shaderName;
};

}  // namespace engine::toolkit
