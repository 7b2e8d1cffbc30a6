#pragma once

#include <string_view>

namespace engine::tween {

// The curve that maps a tween's linear progress to the progress it shows.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses unless told otherwise. Sequences and shakes run linear instead.
inline constexpr Ease defaultEase = Ease::OutQuad;

// The eased progress at t (clamped to 0..1): exactly 0 at 0 and exactly 1 at 1 for every ease; back
// (overshoot 1.70158) and elastic leave 0..1 in between.
float EaseValue(Ease ease, float t);

// The ease named like its enumerator ("Linear", "OutQuad", "InOutBack"), in any letter case. An
// unknown name is logged as a warning and gives the default ease.
Ease EaseFromName(std::string_view name);

}  // namespace engine::tween
