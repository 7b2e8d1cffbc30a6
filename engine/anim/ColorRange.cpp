/*
 * Picks a colour between the two ends with at most one random draw.
 */
#include "engine/anim/ColorRange.h"

#include "engine/core/Random.h"

namespace engine::anim {

core::Color ColorRange::Sample() const { return min == max ? min : core::Color::Lerp(min, max, core::Random::Value()); }

}  // namespace engine::anim
