#pragma once

#include "engine/core/Behaviour.h"

// A scene component kept for the scenes that carry it; its callbacks have nothing to do.
class ShineBehaivour final : public engine::core::Behaviour {
protected:
    void Start() override {}
    void Update() override {}
};
