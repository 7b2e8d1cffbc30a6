#pragma once

#include <memory>

#include "engine/framework/GameEventArgs.h"

// The timed chest's progress changed.
class MainUIChestBarValueChangeEventArg : public engine::framework::GameEventArgs {
public:
    static int EventId();
    // A pooled argument when one is free, else a new one.
    static std::unique_ptr<MainUIChestBarValueChangeEventArg> Create();

    int Id() const override;
    // Empty: a reused argument keeps its old values until Create overwrites them.
    void Clear() override;
};
