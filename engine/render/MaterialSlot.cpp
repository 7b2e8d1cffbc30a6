/*
 * Clones the shared material only when Instance is first called.
 */
#include "engine/render/MaterialSlot.h"

#include <utility>

namespace engine::render {

void MaterialSlot::SetShared(std::shared_ptr<Material> material) {
    sharedMaterial = std::move(material);
    // Current prefers the own copy, so a leftover one would hide the new material.
    own.reset();
}

Material* MaterialSlot::Instance() {
    if (!own && sharedMaterial) own = sharedMaterial->Clone();
    return own.get();
}

const Material* MaterialSlot::Current() const { return own ? own.get() : sharedMaterial.get(); }

}  // namespace engine::render
