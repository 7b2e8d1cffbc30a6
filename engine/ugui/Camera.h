#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Affine.h"

namespace engine::ugui {

// An orthographic camera looking down the z axis at its object's position: it shows
// 2 * orthographicSize world units from the bottom of the screen to the top, centred on itself, with
// the screen's aspect. Its rotation and scale play no part. Canvases in camera mode lie in front of
// it; world renderers outside canvases are drawn through the cameras by depth (see CameraPass).
class Camera : public core::Behaviour {
public:
    Camera();
    ~Camera() override;

    float orthographicSize() const { return size; }
    void SetOrthographicSize(float value) { size = value; }
    // Lower depths draw first.
    float depth() const { return depthValue; }
    void SetDepth(float value) { depthValue = value; }

    int pixelWidth() const;
    int pixelHeight() const;
    // Screen pixels per world unit; 0 when the camera cannot map (a size of 0 or less).
    float PixelsPerUnit() const;
    bool CanMap() const { return PixelsPerUnit() > 0; }

    // Screen pixels (origin bottom left); z is the distance in front of the camera.
    core::Vector3 WorldToScreenPoint(core::Vector3 world) const;
    // The inverse; a camera that cannot map gives its own position.
    core::Vector3 ScreenToWorldPoint(core::Vector3 screen) const;
    // World units to screen pixels, and on into the design space.
    render::Affine WorldToScreen() const;
    render::Affine WorldToDesign() const;

private:
    float size = 5;
    float depthValue = 0;
};

}  // namespace engine::ugui
