#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine::render {

// The order in which the parts of a frame are drawn: world renderers, then the built-in UI's canvases,
// then the UI toolkit, then the host's overlays (adverts, the store prompt) over everything.
enum class DrawOrder { World = 0, Canvases = 100, Toolkit = 200, HostOverlay = 300 };

// Draws one frame through a renderer: clears it, runs every layer by order (equal orders in the order
// they were added), writes a screenshot when one was asked for, and ends the frame. The newest one is
// the current one, which the UI layers reach to add themselves.
class DrawLayers {
public:
    using Layer = std::function<void(Renderer&)>;

    explicit DrawLayers(Renderer& renderer);
    ~DrawLayers();
    DrawLayers(const DrawLayers&) = delete;
    DrawLayers& operator=(const DrawLayers&) = delete;

    static DrawLayers* Current() { return current; }

    int Add(DrawOrder order, Layer layer);
    void Remove(int id);

    // The screenshot is written from the next frame drawn, after its last layer.
    void RequestScreenshot(std::string path);
    // Whether the last screenshot asked for was written; false before any.
    bool ScreenshotWritten() const { return screenshotWritten; }

    void DrawFrame();

    Renderer& Target() { return renderer; }
    core::Color clearColor{0.09f, 0.11f, 0.16f, 1};

private:
    struct Entry {
        int id;
        DrawOrder order;
        Layer draw;
    };

    static inline DrawLayers* current = nullptr;

    Renderer& renderer;
    DrawLayers* previous;
    std::vector<Entry> layers;
    int nextId = 1;
    std::string screenshotPath;
    bool screenshotWritten = false;
};

}  // namespace engine::render
