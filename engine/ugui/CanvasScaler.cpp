/*
 * Turns a screen size into a canvas factor and has the canvas on the same object lay itself out
 * again after a change. The numeric setters check or clamp their value, store it and then call
 * Relayout, as enabling and disabling do. FactorFor only computes, from the mode and the stored
 * values.
 */
#include "engine/ugui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ugui/Canvas.h"

namespace engine::ugui {

CanvasScaler::CanvasScaler() = default;

CanvasScaler::~CanvasScaler() = default;

void CanvasScaler::SetScaleMode(ScaleMode value) {
    mode = value;
    Relayout();
}

void CanvasScaler::SetScaleFactor(float value) {
    // Written as a negation so that NaN is refused too.
    if (!(value > 0)) {
        core::Log::Error("CanvasScaler: scale factor " + std::to_string(value) + " refused; it must be above 0");
        return;
    }
    constantFactor = value;
    Relayout();
}

void CanvasScaler::SetReferenceResolution(core::Vector2 value) {
    if (!(value.x > 0) || !(value.y > 0)) {
        core::Log::Error("CanvasScaler: reference resolution " + std::to_string(value.x) + " x " +
                         std::to_string(value.y) + " refused; both sides must be above 0");
        return;
    }
    reference = value;
    Relayout();
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    match = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f);
    Relayout();
}

float CanvasScaler::FactorFor(core::Vector2 screenSize) const {
    if (mode == ScaleMode::ConstantPixelSize) return constantFactor;
    const float widthLog = std::log2(screenSize.x / reference.x);
    const float heightLog = std::log2(screenSize.y / reference.y);
    // Screen 2160 x 1920 against 1080 x 1920 with match 0.5: the logs are 1 and 0, the factor
    // 2^0.5, about 1.41.
    return std::exp2((1 - match) * widthLog + match * heightLog);
}

void CanvasScaler::OnEnable() { Relayout(); }

void CanvasScaler::OnDisable() { Relayout(); }

void CanvasScaler::Relayout() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->Relayout();
}

}  // namespace engine::ugui
