#pragma once

#include <string>
#include <tuple>

#include "data/JsonRecord.h"

// The settings window's two web pages, from the build record (the resource "BuildInfo"); both are
// empty unless the build sets them.
struct SettingPages {
    static constexpr const char* ResourcePath = "BuildInfo";

    std::string PrivacyPolicyUrl;
    std::string TermsOfServiceUrl;

    // Empty addresses, with a logged error, when the record is missing or unreadable.
    static SettingPages Read();

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("PrivacyPolicyUrl", &SettingPages::PrivacyPolicyUrl),
                               JsonRecord::Field("TermsOfServiceUrl", &SettingPages::TermsOfServiceUrl));
    }
};
