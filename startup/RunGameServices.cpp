/*
 * Reads the entry's PlayerDataManager afresh on each call, so a null manager gives level 0 and
 * false instead of a null dereference.
 */
#include "startup/RunGameServices.h"

#include "app/GameEntry.h"
#include "data/PlayerDataManager.h"

namespace startup {

int RunGameServices::CurrentLevel() {
    const PlayerDataManager* players = GameEntry::PlayerDataManager();
    return players != nullptr ? players->accountInfo.CurLevel() : 0;
}

bool RunGameServices::InitEnd() {
    const PlayerDataManager* players = GameEntry::PlayerDataManager();
    return players != nullptr && players->initEnd;
}

}  // namespace startup
