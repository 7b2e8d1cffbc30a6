/*
 * Hands out pooled event arguments that hold no data of their own and are told apart by a
 * type-derived id.
 */
#include "app/FlowerChangeEventArg.h"

#include "engine/framework/ReferencePool.h"

int FlowerChangeEventArg::EventId() { return EventIdOf<FlowerChangeEventArg>(); }

std::unique_ptr<FlowerChangeEventArg> FlowerChangeEventArg::Create() {
    auto e = engine::framework::ReferencePool::Acquire<FlowerChangeEventArg>();
    return e;
}

int FlowerChangeEventArg::Id() const { return EventId(); }

void FlowerChangeEventArg::Clear() {}
