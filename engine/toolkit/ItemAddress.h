#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::toolkit {

// Item addresses: "ui://" followed by the 8-character package id and the item id.
class ItemAddress {
public:
    static constexpr std::string_view Scheme = "ui://";

    struct Parts {
        std::string packageId;
        std::string itemId;
    };

    static std::string Make(std::string_view packageId, std::string_view itemId);
    // None when the text is not an address.
    static std::optional<Parts> Parse(std::string_view address);
    static bool IsAddress(std::string_view text) { return text.starts_with(Scheme); }
};

}  // namespace engine::toolkit
