#pragma once

#include <memory>

#include "engine/framework/GameEventArgs.h"

// A finished decoration group was shown; nothing listens.
class HomeGetEventArg : public engine::framework::GameEventArgs {
public:
    static int EventId();
    // A pooled argument when one is free, else a new one.
    static std::unique_ptr<HomeGetEventArg> Create();

    int Id() const override;
    // Empty: a reused argument keeps its old values until Create overwrites them.
    void Clear() override;

    // Never set.
    int levelId = 0;
};
