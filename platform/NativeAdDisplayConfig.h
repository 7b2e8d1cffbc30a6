#pragma once

#include <string>

#include "engine/core/Math.h"

// Where a native advert goes. Made from a screen rectangle of the UI, of which it keeps nothing: only
// adViewType is set (to 1), the placement stays 0 and the host lays the advert out itself.
class NativeAdDisplayConfig {
public:
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int adViewType = 0;

    explicit NativeAdDisplayConfig(engine::core::Rect screenRect);

    // "x is: 0,y is: 0,width is: 0,height is: 0"
    std::string ToString() const;
    // The five fields by name, in order: {"x":0,"y":0,"width":0,"height":0,"adViewType":1}
    std::string ToJson() const;
};
