/*
 * Stores property values by name on top of a shader's defaults. The getters go through Read and
 * the setters through Write, with one map per value type, so the same name can hold a float and a
 * colour independently. Defaults are looked up at each read and not copied in, so a change of
 * shader shows at once in properties not set here.
 */
#include "engine/render/Material.h"

#include <utility>

namespace engine::render {

namespace {

template <class T>
T Read(const std::map<std::string, T, std::less<>>& own, const std::map<std::string, T, std::less<>>& defaults,
       std::string_view property, T fallback) {
    // Presence decides, not the value: a stored 0 or null texture still hides the shader's
    // default.
    if (auto found = own.find(property); found != own.end()) return found->second;
    if (auto found = defaults.find(property); found != defaults.end()) return found->second;
    return fallback;
}

template <class T>
void Write(std::map<std::string, T, std::less<>>& own, std::string_view property, T value) {
    // The key string is built only for a new property; std::less<> lets find take the view as it
    // is.
    if (auto found = own.find(property); found != own.end())
        found->second = std::move(value);
    else
        own.emplace(std::string(property), std::move(value));
}

}  // namespace

Material::Material() : Material(Shader::Default()) {}

Material::Material(const Shader& shader) : shaderUsed(&shader) {}

std::unique_ptr<Material> Material::Create(std::string_view shaderName) {
    const Shader* shader = Shader::Find(shaderName);
    if (!shader) return nullptr;
    return std::make_unique<Material>(*shader);
}

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(*shaderUsed);
    copy->materialName = materialName;
    copy->floats = floats;
    copy->vectors = vectors;
    copy->colors = colors;
    // Copies the pointers, so both materials use the same Texture objects.
    copy->textures = textures;
    return copy;
}

bool Material::SetShader(std::string_view shaderName) {
    const Shader* shader = Shader::Find(shaderName);
    if (!shader) return false;
    // Values already set on the material stay, and override the new shader's defaults too.
    shaderUsed = shader;
    return true;
}

bool Material::HasProperty(std::string_view property) const {
    return floats.contains(property) || vectors.contains(property) || colors.contains(property) ||
           textures.contains(property) || shaderUsed->HasProperty(property);
}

float Material::GetFloat(std::string_view property) const {
    return Read(floats, shaderUsed->defaults().floats, property, 0.0f);
}

void Material::SetFloat(std::string_view property, float value) { Write(floats, property, value); }

Vector4 Material::GetVector(std::string_view property) const {
    return Read(vectors, shaderUsed->defaults().vectors, property, Vector4{});
}

void Material::SetVector(std::string_view property, Vector4 value) { Write(vectors, property, value); }

// White is the neutral fallback: multiplying by it leaves a colour unchanged.
core::Color Material::GetColor(std::string_view property) const {
    return Read(colors, shaderUsed->defaults().colors, property, core::Color::White());
}

void Material::SetColor(std::string_view property, core::Color value) { Write(colors, property, value); }

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    return Read(textures, shaderUsed->defaults().textures, property, std::shared_ptr<Texture>());
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value) {
    Write(textures, property, std::move(value));
}

}  // namespace engine::render
