#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ugui {

class Camera;
class Canvas;
class Graphic;

// A graphic under a screen point, with what it was seen through.
struct RaycastResult {
    core::Ref<core::GameObject> gameObject;
    core::Ref<Graphic> graphic;
    // The canvas that draws it on its own (a root, or a nested one that overrides sorting).
    core::Ref<Canvas> canvas;
    // Null for an overlay canvas.
    core::Ref<Camera> camera;
    int sortingOrder = 0;
    // Its place in the drawing of all canvases: higher draws later, on top.
    int drawIndex = 0;
};

}  // namespace engine::ugui
