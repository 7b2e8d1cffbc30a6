/*
 * Keeps shaders in one registry, reached through Registry(), which adds the default shader on
 * first use. Register, Find and Default all take that path, so the default's name is claimed
 * before any of them acts.
 */
#include "engine/render/Shader.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NamedRegistry.h"

namespace engine::render {

namespace {

using Shaders = core::NamedRegistry<Shader, struct ShadersTag>;

// The registry with the engine's own shader in it, whatever registers first.
Shaders& Registry() {
    // A static initialiser runs once. It uses Shaders::Global() directly, because calling
    // Registry() here would re-enter its own initialisation.
    static const bool withDefault = [] {
        Shader::Defaults defaults;
        defaults.colors.emplace("_Color", core::Color::White());
        defaults.textures.emplace("_MainTex", nullptr);
        return Shaders::Global().Register(std::string(Shader::DefaultName),
                                          Shader(std::string(Shader::DefaultName), std::move(defaults)));
    }();
    static_cast<void>(withDefault);
    return Shaders::Global();
}

}  // namespace

Shader::Shader(std::string name, Defaults defaults) : shaderName(std::move(name)), values(std::move(defaults)) {}

bool Shader::Register(Shader shader) {
    // Copied before the shader is moved from in the next statement.
    std::string name = shader.shaderName;
    return Registry().Register(std::move(name), std::move(shader));
}

const Shader* Shader::Find(std::string_view name) {
    const Shader* found = Registry().Find(name);
    if (!found) core::Log::Error("shader \"" + std::string(name) + "\" is not registered");
    return found;
}

const Shader& Shader::Default() { return *Registry().Find(DefaultName); }

bool Shader::HasProperty(std::string_view property) const {
    // A name counts whichever of the four types it was declared with.
    return values.floats.contains(property) || values.vectors.contains(property) || values.colors.contains(property) ||
           values.textures.contains(property);
}

}  // namespace engine::render
