/*
 * Writes the fields as they stand at the call, so changes made after construction show in both
 * texts; adViewType appears in the JSON alone.
 */
#include "platform/NativeAdDisplayConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"

NativeAdDisplayConfig::NativeAdDisplayConfig(engine::core::Rect) : adViewType(1) {}

std::string NativeAdDisplayConfig::ToString() const {
    return engine::core::Format::Compose("x is: {0},y is: {1},width is: {2},height is: {3}", x, y, width, height);
}

std::string NativeAdDisplayConfig::ToJson() const {
    const nlohmann::ordered_json json = {
        {"x", x}, {"y", y}, {"width", width}, {"height", height}, {"adViewType", adViewType}};
    return json.dump();
}
