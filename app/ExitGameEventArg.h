#pragma once

#include <memory>

#include "engine/framework/GameEventArgs.h"

// Leave the play scene: the game type (0 a level, 1 the daily challenge) and whether it was won.
class ExitGameEventArg : public engine::framework::GameEventArgs {
public:
    static int EventId();
    // A pooled argument when one is free, else a new one.
    static std::unique_ptr<ExitGameEventArg> Create(int gameType, bool isSuccess);

    int Id() const override;
    // Empty: a reused argument keeps its old values until Create overwrites them.
    void Clear() override;

    // Never set by Create and never read.
    int levelId = 0;
    int GameType = 0;
    bool IsSuccess = false;
};
