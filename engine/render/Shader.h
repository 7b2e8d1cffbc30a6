#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/render/Vector4.h"

namespace engine::render {

// A named way of drawing that materials refer to. Every backend draws a material as a tinted
// sprite; a shader names the properties its effect reads and their starting values, so what code
// sets on a material ("_Rate", "_Center") reads back the same through any backend.
class Shader {
public:
    // The engine's own sprite shader: "_Color" white and "_MainTex" without a texture.
    static constexpr std::string_view DefaultName = "Sprites/Default";

    struct Defaults {
        std::map<std::string, float, std::less<>> floats;
        std::map<std::string, Vector4, std::less<>> vectors;
        std::map<std::string, core::Color, std::less<>> colors;
        std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    };

    explicit Shader(std::string name, Defaults defaults = {});

    // Makes the shader findable by its name. A name already taken keeps its first shader (logged).
    static bool Register(Shader shader);
    // Null, with an error naming it, when no shader of that name is registered. A shader found
    // stays registered, at the same address, for the rest of the run.
    static const Shader* Find(std::string_view name);
    static const Shader& Default();

    const std::string& name() const { return shaderName; }
    const Defaults& defaults() const { return values; }
    bool HasProperty(std::string_view property) const;

private:
    std::string shaderName;
    Defaults values;
};

}  // namespace engine::render
