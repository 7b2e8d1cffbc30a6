#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine::ugui {

// Sizes the canvas on its object for the screen. With a constant pixel size one canvas unit is
// scaleFactor pixels. Scaling with the screen size, the factor blends the width and height ratios
// to the reference resolution in log space: m = 0 matches the width, m = 1 the height:
//   factor = 2^((1 - m) * log2(w / rw) + m * log2(h / rh)), canvas size = screen size / factor.
// Every change re-lays the canvas at once.
class CanvasScaler : public core::Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    CanvasScaler();
    ~CanvasScaler() override;

    ScaleMode scaleMode() const { return mode; }
    void SetScaleMode(ScaleMode value);
    // For the constant pixel size; a value of 0 or less is refused with an error.
    float scaleFactor() const { return constantFactor; }
    void SetScaleFactor(float value);
    core::Vector2 referenceResolution() const { return reference; }
    // Both sides above 0, else refused with an error.
    void SetReferenceResolution(core::Vector2 value);
    float matchWidthOrHeight() const { return match; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float value);

    // The factor for a screen of that size.
    float FactorFor(core::Vector2 screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Relayout();

    ScaleMode mode = ScaleMode::ScaleWithScreenSize;
    float constantFactor = 1;
    core::Vector2 reference{1080, 1920};
    float match = 0;
};

}  // namespace engine::ugui
