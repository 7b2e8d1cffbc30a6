#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine::core {

// The engine's one random source for game play (xoshiro256**). Seeded once from the system when
// first used; tests seed it to get the same sequence again. Main thread only.
class Random {
public:
    static void Seed(std::uint64_t seed);

    // A whole number in [min, max); min itself when max is not above min.
    static int Range(int min, int max);
    // A number in [min, max], both ends included (either order).
    static float Range(float min, float max);
    // A number in [0, 1], both ends included.
    static float Value();
    // A point in the circle of radius 1 around the origin, edge included, uniformly spread.
    static Vector2 InsideUnitCircle();

private:
    static std::uint64_t Next();
};

}  // namespace engine::core
