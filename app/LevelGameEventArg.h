#pragma once

#include <memory>

#include "engine/framework/GameEventArgs.h"

// Start a level: the level, or the calendar day of the daily challenge.
class LevelGameEventArg : public engine::framework::GameEventArgs {
public:
    static int EventId();
    // A pooled argument when one is free, else a new one.
    static std::unique_ptr<LevelGameEventArg> Create(int id);

    int Id() const override;
    // Empty: a reused argument keeps its old values until Create overwrites them.
    void Clear() override;

    int levelId = 0;
};
