/*
 * Advances the shared frame clock, keeping scaled time apart from real time.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::core {

namespace {

constexpr int defaultFrameRate = 30;

}  // namespace

void Time::SetTimeScale(float value) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0)) {
        Log::Error("Time scale " + std::to_string(value) + " refused: it must be 0 or more");
        return;
    }
    scale = value;
}

// Keeps the rate above zero, as HeadlessFrameLength divides by it.
void Time::SetTargetFrameRate(int value) { frameRate = value > 0 ? value : defaultFrameRate; }

double Time::HeadlessFrameLength() { return 1.0 / frameRate; }

void Time::Reset() {
    scaledDelta = 0;
    unscaledDelta = 0;
    scaledTime = 0;
    unscaledTimeValue = 0;
    realtime = 0;
    frames = 0;
    scale = 1;
    frameRate = defaultFrameRate;
}

void Time::BeginFrame(double seconds, bool measured) {
    ++frames;
    unscaledDelta = seconds;
    unscaledTimeValue += seconds;
    realtime += seconds;
    // A measured frame of 0.5 s at scale 1 adds 0.5 to unscaled time but only a third to scaled
    // time.
    double counted = measured ? std::min(seconds, static_cast<double>(maximumDeltaTime)) : seconds;
    scaledDelta = counted * scale;
    scaledTime += scaledDelta;
}

}  // namespace engine::core
