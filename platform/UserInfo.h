#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

// The account values of the game-server client and the one clock value of the player state.
class UserInfo {
public:
    // The device's UTC time in whole seconds since 1970, read afresh at every call; it never reads
    // what SetTs stored.
    static std::int64_t Ts();
    // Keeps the server's value and the local time it came at; nothing reads them back as the clock.
    static void SetTs(std::int64_t value);
    static std::int64_t ts() { return storedTs; }
    static const engine::core::DateTime& tsDateTime() { return storedTsDateTime; }

    // The text settings PlayerInfoToken, PlayerInfoId and PlayerInfoEmailAccount; "StringNew" means
    // no account has been registered.
    static std::string UserToken();
    static void SetUserToken(std::string_view value);
    static std::string UserId();
    static void SetUserId(std::string_view value);
    static std::string EmailAccount();
    static void SetEmailAccount(std::string_view value);

    static constexpr std::string_view NoAccount = "StringNew";

private:
    friend class PlatformRun;

    static void ResetForRun();

    static inline std::int64_t storedTs = 0;
    static inline engine::core::DateTime storedTsDateTime;
};
