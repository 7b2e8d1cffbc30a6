/*
 * Hands out pooled language-change arguments whose id depends on the type alone, so listeners can
 * subscribe without having an instance.
 */
#include "app/LangChangeEventArg.h"

#include "engine/framework/ReferencePool.h"

int LangChangeEventArg::EventId() { return EventIdOf<LangChangeEventArg>(); }

std::unique_ptr<LangChangeEventArg> LangChangeEventArg::Create() {
    auto e = engine::framework::ReferencePool::Acquire<LangChangeEventArg>();
    return e;
}

int LangChangeEventArg::Id() const { return EventId(); }

void LangChangeEventArg::Clear() {}
