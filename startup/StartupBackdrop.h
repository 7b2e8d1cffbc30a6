#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace startup {

// The full-screen picture behind the start-up scene, with the game's name over it, drawn under
// everything else while the scene lives.
class StartupBackdrop : public engine::core::Behaviour {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw(engine::render::Renderer& renderer) const;

    std::unique_ptr<engine::render::Texture> picture;
    int layer = 0;
};

}  // namespace startup
