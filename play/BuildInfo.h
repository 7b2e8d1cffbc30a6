#pragma once

#include <string>
#include <tuple>

#include "data/JsonRecord.h"

// What the build says about itself: the version texts and the store addresses, read from the
// resource "BuildInfo" that the build writes.
struct BuildInfo {
    std::string GameVersion;
    int InternalGameVersion = 0;
    std::string IOSAppUrl;
    std::string AndroidAppUrl;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("GameVersion", &BuildInfo::GameVersion),
                               JsonRecord::Field("InternalGameVersion", &BuildInfo::InternalGameVersion),
                               JsonRecord::Field("IOSAppUrl", &BuildInfo::IOSAppUrl),
                               JsonRecord::Field("AndroidAppUrl", &BuildInfo::AndroidAppUrl));
    }
};
