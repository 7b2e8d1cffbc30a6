/*
 * Builds one 4 by 5 colour matrix out of successive adjustments and runs colours through it.
 * Adjustments pile up: each is multiplied onto the matrix so far, until Reset restores the
 * identity. Clamping waits until a colour is applied.
 */
#include "engine/toolkit/ColorFilter.h"

#include <algorithm>

namespace engine::toolkit {

void ColorFilter::Reset() {
    values = {1, 0, 0, 0, 0,  //
              0, 1, 0, 0, 0,  //
              0, 0, 1, 0, 0,  //
              0, 0, 0, 1, 0};
}

void ColorFilter::AdjustBrightness(float value) {
    const float v = std::clamp(value, -1.0f, 1.0f);
    Concat({1, 0, 0, 0, v,  //
            0, 1, 0, 0, v,  //
            0, 0, 1, 0, v,  //
            0, 0, 0, 1, 0});
}

void ColorFilter::AdjustContrast(float value) {
    const float s = std::clamp(value, -1.0f, 1.0f) + 1;
    // Keeps 0.5 fixed: at value 0.5, s is 1.5 and o is -0.25, so 0.5 gives 0.75 - 0.25 = 0.5.
    const float o = 0.5f * (1 - s);
    Concat({s, 0, 0, 0, o,  //
            0, s, 0, 0, o,  //
            0, 0, s, 0, o,  //
            0, 0, 0, 1, 0});
}

// The new matrix applies after the present one.
void ColorFilter::Concat(const std::array<float, 20>& other) {
    // A separate array, since later rows still read the old values.
    std::array<float, 20> result{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            float sum = column == 4 ? other[row * 5 + 4] : 0;
            for (int k = 0; k < 4; ++k) sum += other[row * 5 + k] * values[k * 5 + column];
            result[row * 5 + column] = sum;
        }
    }
    values = result;
}

core::Color ColorFilter::Apply(core::Color color) const {
    const float in[4] = {color.r, color.g, color.b, color.a};
    float out[4];
    for (int row = 0; row < 4; ++row) {
        float sum = values[row * 5 + 4];
        for (int k = 0; k < 4; ++k) sum += values[row * 5 + k] * in[k];
        out[row] = std::clamp(sum, 0.0f, 1.0f);
    }
    return {out[0], out[1], out[2], out[3]};
}

}  // namespace engine::toolkit
