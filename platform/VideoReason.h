#pragma once

#include <string_view>

// Names of advert placements. The placements actually passed are the empty text and "dailyBtn".
class VideoReason {
public:
    static constexpr std::string_view multiStar = "multi_star";
    static constexpr std::string_view videoShop = "video_shop";
    static constexpr std::string_view boxOut = "box_out";
    static constexpr std::string_view timeOut = "time_out";
    static constexpr std::string_view purchaseCoin = "purchase_coin";
};
