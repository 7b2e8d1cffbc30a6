/*
 * Takes its arguments from the shared reference pool and answers the static and the virtual id
 * query with one per-type id.
 */
#include "app/HomeGetEventArg.h"

#include "engine/framework/ReferencePool.h"

int HomeGetEventArg::EventId() { return EventIdOf<HomeGetEventArg>(); }

std::unique_ptr<HomeGetEventArg> HomeGetEventArg::Create() {
    auto e = engine::framework::ReferencePool::Acquire<HomeGetEventArg>();
    return e;
}

int HomeGetEventArg::Id() const { return EventId(); }

void HomeGetEventArg::Clear() {}
