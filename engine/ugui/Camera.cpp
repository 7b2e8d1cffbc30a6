/*
 * Maps between world units, screen pixels and design space with one uniform scale and an offset
 * that puts the camera's position at the screen centre. PixelsPerUnit supplies the scale to each
 * mapping and is worked out anew on each call.
 */
#include "engine/ugui/Camera.h"

#include "engine/core/Transform.h"
#include "engine/ugui/Screen.h"

namespace engine::ugui {

Camera::Camera() = default;

Camera::~Camera() = default;

int Camera::pixelWidth() const { return Screen::width(); }

int Camera::pixelHeight() const { return Screen::height(); }

float Camera::PixelsPerUnit() const {
    // Negated so that a NaN size gives 0 too. With size 5 and a screen 1000 pixels high, the scale
    // is 1000 / 10 = 100.
    if (!(size > 0)) return 0;
    return static_cast<float>(pixelHeight()) / (2 * size);
}

core::Vector3 Camera::WorldToScreenPoint(core::Vector3 world) const {
    const core::Vector3 eye = transform().position();
    const float scale = PixelsPerUnit();
    return {(world.x - eye.x) * scale + static_cast<float>(pixelWidth()) / 2,
            (world.y - eye.y) * scale + static_cast<float>(pixelHeight()) / 2, world.z - eye.z};
}

core::Vector3 Camera::ScreenToWorldPoint(core::Vector3 screen) const {
    const core::Vector3 eye = transform().position();
    const float scale = PixelsPerUnit();
    // A scale of 0 has no inverse and would divide by zero below.
    if (scale <= 0) return eye;
    return {(screen.x - static_cast<float>(pixelWidth()) / 2) / scale + eye.x,
            (screen.y - static_cast<float>(pixelHeight()) / 2) / scale + eye.y, screen.z + eye.z};
}

// The x and y of WorldToScreenPoint as a matrix. With scale 100, a width of 1000 and eye.x = 2,
// the x offset is 500 - 200 = 300, so world x 2 lands on pixel 500, the centre.
render::Affine Camera::WorldToScreen() const {
    const core::Vector3 eye = transform().position();
    const float scale = PixelsPerUnit();
    return {scale,
            0,
            0,
            scale,
            static_cast<float>(pixelWidth()) / 2 - eye.x * scale,
            static_cast<float>(pixelHeight()) / 2 - eye.y * scale};
}

render::Affine Camera::WorldToDesign() const { return Screen::ToDesign() * WorldToScreen(); }

}  // namespace engine::ugui
