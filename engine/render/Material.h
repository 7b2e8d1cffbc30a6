#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/Vector4.h"

namespace engine::render {

// A shader and the values of its named properties: floats, vectors, colours and textures. A value
// set here overrides the shader's starting value; a property neither set nor declared by the shader
// reads 0, a zero vector, white or no texture. Renderers tint what they draw by "_Color" and draw
// "_MainTex" where they have no sprite of their own.
//
// An Object, so tweens and other weak handles can watch it; renderers hold their own copy.
class Material : public core::Object {
public:
    static constexpr std::string_view ColorProperty = "_Color";
    static constexpr std::string_view MainTextureProperty = "_MainTex";

    // A material of the default shader.
    Material();
    // The shader must outlive the material, as every registered one does.
    explicit Material(const Shader& shader);
    // Null, with the lookup's error, when no shader of that name is registered.
    static std::unique_ptr<Material> Create(std::string_view shaderName);
    // Another material with the same name, shader and values.
    std::unique_ptr<Material> Clone() const;

    const std::string& name() const { return materialName; }
    void SetName(std::string value) { materialName = std::move(value); }

    const Shader& shader() const { return *shaderUsed; }
    // The shader must outlive the material, as every registered one does.
    void SetShader(const Shader& value) { shaderUsed = &value; }
    // False, keeping the shader, when no shader of that name is registered (logged).
    bool SetShader(std::string_view shaderName);

    // Set on this material or declared by its shader.
    bool HasProperty(std::string_view property) const;

    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    Vector4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    core::Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, core::Color value);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value);

    core::Color color() const { return GetColor(ColorProperty); }
    void SetColor(core::Color value) { SetColor(ColorProperty, value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(MainTextureProperty); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture(MainTextureProperty, std::move(value)); }

private:
    template <class T>
    using Values = std::map<std::string, T, std::less<>>;

    std::string materialName;
    // Registered shaders live for the run.
    const Shader* shaderUsed;
    Values<float> floats;
    Values<Vector4> vectors;
    Values<core::Color> colors;
    Values<std::shared_ptr<Texture>> textures;
};

}  // namespace engine::render
