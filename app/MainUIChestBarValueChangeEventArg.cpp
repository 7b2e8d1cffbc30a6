/*
 * Supplies pooled arguments that carry no data: the event id is the whole message, so a listener
 * has to read the chest's progress elsewhere.
 */
#include "app/MainUIChestBarValueChangeEventArg.h"

#include "engine/framework/ReferencePool.h"

int MainUIChestBarValueChangeEventArg::EventId() { return EventIdOf<MainUIChestBarValueChangeEventArg>(); }

std::unique_ptr<MainUIChestBarValueChangeEventArg> MainUIChestBarValueChangeEventArg::Create() {
    auto e = engine::framework::ReferencePool::Acquire<MainUIChestBarValueChangeEventArg>();
    return e;
}

int MainUIChestBarValueChangeEventArg::Id() const { return EventId(); }

void MainUIChestBarValueChangeEventArg::Clear() {}
