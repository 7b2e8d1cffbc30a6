/*
 * Takes an argument from the reference pool and overwrites both values, so nothing a reused one
 * carried in them reaches the receiver.
 */
#include "app/ExitGameEventArg.h"

#include "engine/framework/ReferencePool.h"

int ExitGameEventArg::EventId() { return EventIdOf<ExitGameEventArg>(); }

std::unique_ptr<ExitGameEventArg> ExitGameEventArg::Create(int gameType, bool isSuccess) {
    auto e = engine::framework::ReferencePool::Acquire<ExitGameEventArg>();
    e->GameType = gameType;
    e->IsSuccess = isSuccess;
    return e;
}

int ExitGameEventArg::Id() const { return EventId(); }

void ExitGameEventArg::Clear() {}
