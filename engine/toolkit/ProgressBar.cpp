/*
 * Keeps a number inside a range and shows it as the width of a child. Direct and tweened changes
 * both end in SetValue, which clamps and then has Update resize the bar. Construction sets the
 * limits and notes the built width before its first SetValue, since that call already overwrites
 * the width.
 */
#include "engine/toolkit/ProgressBar.h"

#include <algorithm>

#include "engine/toolkit/ItemDescription.h"
#include "engine/toolkit/ObjectTweens.h"

namespace engine::toolkit {

void ProgressBar::ConstructExtension(const Package&, const ItemDescription& description) {
    minimum = description.component.progressBar.min;
    maximum = description.component.progressBar.max;
    bar = GetChild("bar");
    if (const Element* shown = bar.Get()) barWidth = shown->width();
    SetValue(description.component.progressBar.value);
}

void ProgressBar::SetMin(float value) {
    minimum = value;
    SetValue(current);
}

void ProgressBar::SetMax(float value) {
    maximum = value;
    SetValue(current);
}

void ProgressBar::SetValue(float value) {
    const float low = std::min(minimum, maximum), high = std::max(minimum, maximum);
    current = std::clamp(value, low, high);
    Update();
}

void ProgressBar::Update() {
    Element* shown = bar.Get();
    if (!shown) return;
    const float range = maximum - minimum;
    // A reversed range works too: min 100, max 0, value 75 gives -25 / -100 = 0.25 of the built
    // width.
    const float share = range != 0 ? std::clamp((current - minimum) / range, 0.0f, 1.0f) : 0;
    shown->SetWidth(barWidth * share);
}

tween::Tween ProgressBar::TweenValue(float value, float duration) {
    return ObjectTweens::ValueTo(*this, current, value, duration, [this](float v) { SetValue(v); });
}

}  // namespace engine::toolkit
