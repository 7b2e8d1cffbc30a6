#pragma once

#include <memory>

#include "engine/framework/GameEventArgs.h"

// The furniture-coin balance changed.
class FlowerChangeEventArg : public engine::framework::GameEventArgs {
public:
    static int EventId();
    // A pooled argument when one is free, else a new one.
    static std::unique_ptr<FlowerChangeEventArg> Create();

    int Id() const override;
    // Empty: a reused argument keeps its old values until Create overwrites them.
    void Clear() override;
};
