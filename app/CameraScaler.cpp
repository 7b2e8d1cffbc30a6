/*
 * Sizes the orthographic camera beside it once, in Awake, and again whenever AdjustOrthographic is
 * called, leaving the size alone when the camera or a usable screen size is absent.
 */
#include "app/CameraScaler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ugui/Screen.h"

CameraScaler::CameraScaler() = default;
CameraScaler::~CameraScaler() = default;

void CameraScaler::Awake() {
    // Must come before the adjustment, which only logs an error while the camera is unset.
    camera = GetComponent<engine::ugui::Camera>();
    AdjustOrthographic();
}

void CameraScaler::AdjustOrthographic() {
    AdjustOrthographic(engine::ugui::Screen::width(), engine::ugui::Screen::height());
}

void CameraScaler::AdjustOrthographic(int screenWidth, int screenHeight) {
    if (!camera) {
        engine::core::Log::Error("CameraScaler on " + name() + ": the object has no camera");
        return;
    }
    if (screenWidth <= 0 || screenHeight <= 0) {
        engine::core::Log::Warning("CameraScaler on " + name() + ": the screen is " + std::to_string(screenWidth) +
                                   " x " + std::to_string(screenHeight) + "; the camera keeps its size");
        return;
    }
    // 1080 x 1920 gives 1920 x 5.4 / 1080 = 9.6.
    camera->SetOrthographicSize(static_cast<float>(screenHeight) * HalfWidth / static_cast<float>(screenWidth));
}
