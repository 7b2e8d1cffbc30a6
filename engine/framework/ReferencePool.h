#pragma once

#include <concepts>
#include <cstddef>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/framework/IReference.h"

namespace engine::framework {

// Reusable plain objects by type. Acquire hands out a free one or a new one, and the caller owns it
// until it gives it back with Release, which calls Clear and keeps it for the next Acquire of its
// type. Ownership moves with the unique_ptr, so an item cannot be pooled twice; releasing an empty
// pointer (an item already given back) is logged and changes nothing. Main thread only.
class ReferencePool {
public:
    // Per type: how many are free, in use, and were ever made.
    struct Counts {
        std::size_t unused = 0;
        std::size_t inUse = 0;
        std::size_t created = 0;
    };

    template <class T>
    requires std::derived_from<T, IReference> && std::default_initializable<T>
    static std::unique_ptr<T> Acquire() {
        Pool& pool = PoolOf(typeid(T));
        ++pool.counts.inUse;
        if (pool.free.empty()) {
            ++pool.counts.created;
            return std::make_unique<T>();
        }
        std::unique_ptr<IReference> item = std::move(pool.free.back());
        pool.free.pop_back();
        --pool.counts.unused;
        return std::unique_ptr<T>(static_cast<T*>(item.release()));
    }

    static void Release(std::unique_ptr<IReference> reference);

    template <class T>
    static Counts CountsOf() {
        return CountsOf(typeid(T));
    }
    static Counts CountsOf(std::type_index type);

    // Drops every free item (the ones in use stay their owners'); the counts start again.
    static void ClearAll();

private:
    struct Pool {
        std::vector<std::unique_ptr<IReference>> free;
        Counts counts;
    };

    static std::map<std::type_index, Pool>& Pools();
    static Pool& PoolOf(std::type_index type);
};

}  // namespace engine::framework
