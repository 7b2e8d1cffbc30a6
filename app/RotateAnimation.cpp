/*
 * Adds speed times the frame time to one local Euler angle on each update; Awake stores the
 * transform that Update turns.
 */
#include "app/RotateAnimation.h"

#include "app/Extensions.h"
#include "engine/core/Time.h"

void RotateAnimation::Awake() { tr = &transform(); }

void RotateAnimation::Update() {
    // At speed 100 a frame of 0.02 seconds gives 2 degrees; Clockwise makes it -2.
    float amount = speed * engine::core::Time::deltaTime();
    if (direction == Direction::Clockwise) amount = -amount;
    engine::core::Transform* target = tr.Get();
    if (!target) return;
    const engine::core::Vector3 angles = target->localEulerAngles();
    switch (axis) {
        case Axis::X:
            Extensions::SetLocalEulerAngleX(*target, angles.x + amount);
            break;
        case Axis::Y:
            Extensions::SetLocalEulerAngleY(*target, angles.y + amount);
            break;
        case Axis::Z:
            Extensions::SetLocalEulerAngleZ(*target, angles.z + amount);
            break;
    }
}
