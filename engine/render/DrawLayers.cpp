/*
 * Keeps the layers sorted as they are added, so DrawFrame only has to walk them between the
 * renderer's BeginFrame and EndFrame. Instances nest through a static pointer: each remembers the
 * one before it, and the current one restores it when destroyed.
 */
#include "engine/render/DrawLayers.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine::render {

DrawLayers::DrawLayers(Renderer& target) : renderer(target), previous(current) { current = this; }

DrawLayers::~DrawLayers() {
    if (current == this) current = previous;
}

int DrawLayers::Add(DrawOrder order, Layer layer) {
    // Real ids start at 1, so 0 means nothing was added.
    if (!layer) return 0;
    const int id = nextId++;
    // upper_bound lands after equal orders: adding 100 to 0, 100, 200 inserts at index 2.
    auto at = std::upper_bound(layers.begin(), layers.end(), order,
                               [](DrawOrder o, const Entry& e) { return o < e.order; });
    layers.insert(at, Entry{id, order, std::move(layer)});
    return id;
}

void DrawLayers::Remove(int id) {
    std::erase_if(layers, [id](const Entry& e) { return e.id == id; });
}

void DrawLayers::RequestScreenshot(std::string path) {
    screenshotPath = std::move(path);
    screenshotWritten = false;
}

void DrawLayers::DrawFrame() {
    renderer.BeginFrame(clearColor);
    // A layer may remove itself or another while drawing: walk a copy.
    const auto snapshot = layers;
    for (const auto& layer : snapshot) {
        // One failing layer must not stop the others or skip EndFrame.
        try {
            layer.draw(renderer);
        } catch (const std::exception& e) {
            core::Log::Error(std::string("draw layer failed: ") + e.what());
        }
    }
    if (!screenshotPath.empty()) {
        screenshotWritten = renderer.Screenshot(screenshotPath);
        // Cleared after a failure too, so each request gets one try.
        screenshotPath.clear();
    }
    renderer.EndFrame();
}

}  // namespace engine::render
