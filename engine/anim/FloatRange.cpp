/*
 * Turns a range into one number with at most one random draw.
 */
#include "engine/anim/FloatRange.h"

#include "engine/core/Random.h"

namespace engine::anim {

float FloatRange::Sample() const { return min == max ? min : core::Random::Range(min, max); }

}  // namespace engine::anim
