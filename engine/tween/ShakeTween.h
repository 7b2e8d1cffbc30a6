#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

// Shakes a position in its plane (x and y; z stays) around where it is when the delay ends, and
// ends exactly there. It makes `vibrations` shakes a second (at least one), each `strength` away
// from the rest point, shrinking to nothing when fading out; each shake leaves in the direction
// opposite to the last one, turned by up to `randomness` degrees (0 to 180) either way. Snapping
// rounds the shown position to whole units. Directions come from the engine random source, so a
// seeded run shakes the same way again. Linear unless an ease is set.
class ShakeTween final : public TweenCore {
public:
    ShakeTween(std::function<core::Vector3()> getter, std::function<void(core::Vector3)> setter, float duration,
               float strength, int vibrations, float randomness, bool snapping, bool fadeOut);

private:
    void Begin() override;
    void Render(int loop, float progress) override;
    // The offset from the rest point at that point of the shake; 0 at both ends.
    core::Vector2 OffsetAt(float progress) const;

    std::function<core::Vector3()> getter;
    std::function<void(core::Vector3)> setter;
    float strength;
    int vibrations;
    float randomness;
    bool snapping;
    bool fadeOut;
    core::Vector3 rest;
    // The offsets of the turning points: 0, the shakes, 0.
    std::vector<core::Vector2> turns;
};

}  // namespace engine::tween
