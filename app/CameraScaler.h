#pragma once

#include "app/OptimizedBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ugui/Camera.h"

// Keeps the visible width of the camera on its object at 10.8 world units on every screen shape:
// half the view's width is 5.4, so the orthographic size is screen height x 5.4 / screen width.
class CameraScaler : public OptimizedBehaviour {
public:
    static constexpr float HalfWidth = 5.4f;

    CameraScaler();
    ~CameraScaler() override;

    // For the current screen.
    void AdjustOrthographic();
    // A side of 0 pixels or less keeps the size, with a warning.
    void AdjustOrthographic(int screenWidth, int screenHeight);

    engine::core::Ref<engine::ugui::Camera> camera;

protected:
    void Awake() override;
};
