#pragma once

#include "engine/ugui/LayoutGroup.h"

namespace engine::ugui {

// Children one after another along an axis, spacing apart, each keeping its own size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    ~HorizontalOrVerticalLayoutGroup() override;

    float spacing() const { return gap; }
    void SetSpacing(float value) { gap = value; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical);

    void Place(const std::vector<core::RectTransform*>& children, core::Rect inner) override;

private:
    bool vertical;
    float gap = 0;
};

}  // namespace engine::ugui
