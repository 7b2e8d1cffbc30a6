#pragma once

namespace UIFrameWork {

// How far and how fast a window tilts with the accelerometer.
class RotateConfig {
public:
    bool allowRotate = true;
    float rotateXSpeed = 1;
    float rotateYSpeed = 1;
    float maxRotationX = 180;
    float maxRotationY = 180;
};

}  // namespace UIFrameWork
