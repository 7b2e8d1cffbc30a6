/*
 * Passes the account texts straight through to the current GameServices under fixed keys, so a
 * newly installed service is seen at the next call. Only the server's time and its arrival are
 * held in statics here.
 */
#include "platform/UserInfo.h"

#include "engine/core/Clock.h"
#include "platform/GameServices.h"

namespace {

// Values already stored are found again only under these exact texts.
constexpr std::string_view tokenKey = "PlayerInfoToken";
constexpr std::string_view idKey = "PlayerInfoId";
constexpr std::string_view emailKey = "PlayerInfoEmailAccount";

}  // namespace

// The account texts are not touched, since they belong to the services.
void UserInfo::ResetForRun() {
    storedTs = 0;
    storedTsDateTime = {};
}

std::int64_t UserInfo::Ts() { return engine::core::Clock::NowUtcSeconds(); }

void UserInfo::SetTs(std::int64_t value) {
    storedTs = value;
    storedTsDateTime = engine::core::Clock::NowLocal();
}

std::string UserInfo::UserToken() { return GameServices::Current().GetString(tokenKey, NoAccount); }

void UserInfo::SetUserToken(std::string_view value) { GameServices::Current().SetString(tokenKey, value); }

std::string UserInfo::UserId() { return GameServices::Current().GetString(idKey, NoAccount); }

void UserInfo::SetUserId(std::string_view value) { GameServices::Current().SetString(idKey, value); }

std::string UserInfo::EmailAccount() { return GameServices::Current().GetString(emailKey, NoAccount); }

void UserInfo::SetEmailAccount(std::string_view value) { GameServices::Current().SetString(emailKey, value); }
