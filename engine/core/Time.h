#pragma once

namespace engine::core {

// The clock of the frame loop, read anywhere. The running Application advances it once per frame;
// a new Application starts it again from zero.
class Time {
public:
    // The longest measured frame counted in scaled time.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // Scaled length of this frame.
    static float deltaTime() { return static_cast<float>(scaledDelta); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta); }
    // Scaled time at the start of this frame.
    static float time() { return static_cast<float>(scaledTime); }
    static double timeAsDouble() { return scaledTime; }
    static float unscaledTime() { return static_cast<float>(unscaledTimeValue); }
    static double unscaledTimeAsDouble() { return unscaledTimeValue; }
    // Headless this is the sum of the frame lengths, so tests stay deterministic.
    static float realtimeSinceStartup() { return static_cast<float>(realtime); }
    // Frames begun so far; 0 before the first.
    static int frameCount() { return frames; }

    static float timeScale() { return scale; }
    // A negative scale is refused with an error.
    static void SetTimeScale(float value);
    static int targetFrameRate() { return frameRate; }
    // 0 or less means the default of 30.
    static void SetTargetFrameRate(int value);
    // The length of a headless frame: 1 / targetFrameRate.
    static double HeadlessFrameLength();

private:
    friend class Application;

    static void Reset();
    // measured frames are capped at maximumDeltaTime before scaling; set ones are taken as they are.
    static void BeginFrame(double seconds, bool measured);

    static inline double scaledDelta = 0;
    static inline double unscaledDelta = 0;
    static inline double scaledTime = 0;
    static inline double unscaledTimeValue = 0;
    static inline double realtime = 0;
    static inline int frames = 0;
    static inline float scale = 1;
    static inline int frameRate = 30;
};

}  // namespace engine::core
