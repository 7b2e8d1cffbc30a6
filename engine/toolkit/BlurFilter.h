#pragma once

#include "engine/toolkit/Filter.h"

namespace engine::toolkit {

// A blur of the given size. It is kept and read back, but the renderer has no blur, so the object is
// drawn unblurred.
class BlurFilter final : public Filter {
public:
    explicit BlurFilter(float size = 1) : blurSize(size) {}

    float size() const { return blurSize; }
    void SetSize(float value) { blurSize = value; }

private:
    float blurSize;
};

}  // namespace engine::toolkit
