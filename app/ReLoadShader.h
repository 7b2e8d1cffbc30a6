#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// Re-applies a named shader, on its first frame, to the materials of the renderers on its object
// and on the active objects below it (each renderer's own copy, never the shared material).
class ReLoadShader : public engine::core::Behaviour {
public:
    // Set on the scene object.
    std::string ShanderName;

protected:
    void Start() override;
};
