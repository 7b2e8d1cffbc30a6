#pragma once

#include "engine/ugui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ugui {

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup();
    ~HorizontalLayoutGroup() override;
};

}  // namespace engine::ugui
