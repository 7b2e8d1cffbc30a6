#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Spins its object about one local axis at a steady speed; set up on the scene object.
class RotateAnimation : public engine::core::Behaviour {
public:
    enum class Direction { Clockwise = 0, Anticlockwise = 1 };
    enum class Axis { X = 0, Y = 1, Z = 2 };

    // Degrees per second.
    float speed = 100;
    Direction direction = Direction::Clockwise;
    Axis axis = Axis::Z;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::core::Ref<engine::core::Transform> tr;
};
