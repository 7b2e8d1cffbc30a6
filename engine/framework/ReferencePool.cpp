/*
 * Keeps one pool per concrete type in a map that is created on first use. Release files an object
 * under its own type, which is the key Acquire looks up in the header, so the static_cast there
 * always meets the right type.
 */
#include "engine/framework/ReferencePool.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/framework/TypeNames.h"

namespace engine::framework {

std::map<std::type_index, ReferencePool::Pool>& ReferencePool::Pools() {
    static std::map<std::type_index, Pool> pools;
    return pools;
}

ReferencePool::Pool& ReferencePool::PoolOf(std::type_index type) { return Pools()[type]; }

void ReferencePool::Release(std::unique_ptr<IReference> reference) {
    if (!reference) {
        core::Log::Error("ReferencePool: a release without a reference (already given back?) is ignored");
        return;
    }
    const std::type_index type(typeid(*reference));
    try {
        reference->Clear();
    } catch (const std::exception& error) {
        // An item whose Clear threw is still pooled below, in whatever state it was left.
        core::Log::Error("ReferencePool: Clear of " + TypeNames::Readable(type) + " threw: " + error.what());
    }
    Pool& pool = PoolOf(type);
    // Items still out when ClearAll ran come back to a zero count, and the unsigned counter would
    // wrap without this test.
    if (pool.counts.inUse > 0) --pool.counts.inUse;
    pool.free.push_back(std::move(reference));
    ++pool.counts.unused;
}

ReferencePool::Counts ReferencePool::CountsOf(std::type_index type) {
    auto it = Pools().find(type);
    return it == Pools().end() ? Counts{} : it->second.counts;
}

void ReferencePool::ClearAll() { Pools().clear(); }

}  // namespace engine::framework
