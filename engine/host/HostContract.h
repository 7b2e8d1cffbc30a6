#pragma once

#include <string_view>
#include <vector>

#include "engine/host/HostSignature.h"

namespace engine::host {

// What the game and its host activity agree on: the class the host is found under, the object its
// callbacks are delivered to, and every method the game may call with its argument and answer kinds.
// Names are letter for letter what hosts implement ("hideBanerAd" included).
class HostContract {
public:
    static constexpr std::string_view ActivityClass = "sdk.SdkActivity";
    static constexpr std::string_view ReceiverObject = "CrossAndroidObject";

    static const std::vector<HostSignature>& Calls();
    // Null for a method the contract does not have.
    static const HostSignature* Find(std::string_view method);
};

}  // namespace engine::host
