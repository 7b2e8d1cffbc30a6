#pragma once

#include <functional>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/DrawLayers.h"
#include "engine/ugui/CanvasPass.h"

namespace engine::ugui {

// The built-in UI's place in the frame, made once by the composition root (and by tests): at the
// input stage the canvases are laid out for the screen and the current event system routes the
// frame's input; at the Canvases draw order the canvases draw. Add the toolkit's input system to the
// application before this one, so the toolkit sees the pointer first (see
// EventSystem::SetPressTakenElsewhere). Also registers the animator's UI properties. Lives no longer
// than the application and the draw layers.
class BuiltInUi {
public:
    BuiltInUi(core::Application& application, input::Input& input, render::DrawLayers& layers);
    ~BuiltInUi();
    BuiltInUi(const BuiltInUi&) = delete;
    BuiltInUi& operator=(const BuiltInUi&) = delete;

    // Asked each frame before routing: true when something above every UI (the host's overlay) took
    // the whole frame's input, which then reaches no event system. Empty: nothing does.
    void SetFrameTakenElsewhere(std::function<bool()> taken) { frameTaken = std::move(taken); }

private:
    void RouteInput(const input::Input& input) const;

    core::Application& application;
    std::function<bool()> frameTaken;
    int inputSystem;
    CanvasPass canvases;
};

}  // namespace engine::ugui
