#pragma once

#include <memory>

#include "engine/render/Material.h"

namespace engine::render {

// A renderer's material: the one it shares with other renderers and, once code asks for it, a copy
// of its own, so changing one renderer's material leaves the others alone.
class MaterialSlot {
public:
    const std::shared_ptr<Material>& shared() const { return sharedMaterial; }
    // Also forgets the renderer's own copy.
    void SetShared(std::shared_ptr<Material> material);
    // The renderer's own copy, made from the shared material on first use; null without any material.
    Material* Instance();
    // What the renderer draws with: its own copy once made, else the shared material, else null.
    const Material* Current() const;

private:
    std::shared_ptr<Material> sharedMaterial;
    std::unique_ptr<Material> own;
};

}  // namespace engine::render
