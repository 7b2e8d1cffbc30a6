/*
 * Loads the backdrop picture once in Awake and draws it through a callback that is registered only
 * while the component is enabled. OnEnable keeps the id that Add returns and OnDisable hands it
 * back to Remove. A missing picture costs a warning, and the title is still drawn.
 */
#include "startup/StartupBackdrop.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/DrawLayers.h"

namespace startup {

using engine::render::Renderer;

void StartupBackdrop::Awake() {
    const auto file = engine::core::Resources::ResolveFile("Textures/StartupBackground", {".svg", ".png"});
    if (file) {
        picture = engine::render::Texture::Load(file->string(), static_cast<int>(Renderer::DesignSize.x),
                                                static_cast<int>(Renderer::DesignSize.y));
    }
    if (!picture) engine::core::Log::Warning("start-up backdrop: Textures/StartupBackground is missing");
}

void StartupBackdrop::OnEnable() {
    if (auto* layers = engine::render::DrawLayers::Current())
        layer = layers->Add(engine::render::DrawOrder::World, [this](Renderer& renderer) { Draw(renderer); });
}

void StartupBackdrop::OnDisable() {
    // The callback captures this, so it has to leave the layers before the component goes away.
    if (auto* layers = engine::render::DrawLayers::Current()) layers->Remove(layer);
    layer = 0;
}

void StartupBackdrop::Draw(Renderer& renderer) const {
    const engine::core::Rect screen{0, 0, Renderer::DesignSize.x, Renderer::DesignSize.y};
    if (picture) {
        // The source is the whole texture in its own pixels, stretched to the design size whatever
        // its proportions.
        renderer.DrawSprite(*picture, {0, 0, static_cast<float>(picture->Width()), static_cast<float>(picture->Height())},
                            engine::render::Quad::FromRect(screen));
    }
    engine::render::TextRun title;
    title.text = "Vellomar";
    title.size = 120;
    title.bold = true;
    title.color = {1, 0.97f, 0.9f, 1};
    title.align = engine::render::TextAlign::Center;
    title.wrapWidth = Renderer::DesignSize.x;
    renderer.DrawText(title, engine::core::Vector2{0, 740});
}

}  // namespace startup
