#pragma once

#include "engine/ugui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ugui {

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup();
    ~VerticalLayoutGroup() override;
};

}  // namespace engine::ugui
