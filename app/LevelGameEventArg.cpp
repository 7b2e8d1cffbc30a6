/*
 * Create writes levelId on every acquire, because Clear resets nothing and a reused argument would
 * still carry the previous level.
 */
#include "app/LevelGameEventArg.h"

#include "engine/framework/ReferencePool.h"

int LevelGameEventArg::EventId() { return EventIdOf<LevelGameEventArg>(); }

std::unique_ptr<LevelGameEventArg> LevelGameEventArg::Create(int id) {
    auto e = engine::framework::ReferencePool::Acquire<LevelGameEventArg>();
    e->levelId = id;
    return e;
}

int LevelGameEventArg::Id() const { return EventId(); }

void LevelGameEventArg::Clear() {}
