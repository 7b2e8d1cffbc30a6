#pragma once

#include <cstdlib>
#include <filesystem>

namespace support {

// The packed bundles of this build; VELLOMAR_STREAMING_ASSETS in the environment overrides it.
inline std::filesystem::path StreamingAssetsFolder() {
    const char* fromEnvironment = std::getenv("VELLOMAR_STREAMING_ASSETS");
    return fromEnvironment && *fromEnvironment ? std::filesystem::path(fromEnvironment)
                                               : std::filesystem::path(VELLOMAR_BUILD_STREAMING_ASSETS);
}

}  // namespace support
