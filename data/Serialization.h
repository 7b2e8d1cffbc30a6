#pragma once

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/JsonRecord.h"

// The stored JSON shapes of the list and dictionary wrappers: Serialization<T> is {"values":[...]},
// Serialization<TKey, TValue> is {"keys":[...],"values":[...]} with the i-th key paired with the
// i-th value.
template <class... T>
class Serialization;

template <class T>
class Serialization<T> {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> list) : values(std::move(list)) {}

    std::vector<T> ToList() const { return values; }

    static constexpr auto JsonMembers() { return std::make_tuple(JsonRecord::Field("values", &Serialization::values)); }

private:
    std::vector<T> values;
};

template <class TKey, class TValue>
class Serialization<TKey, TValue> {
public:
    Serialization() = default;
    explicit Serialization(std::map<TKey, TValue> dictionary) : target(std::move(dictionary)) {}

    std::map<TKey, TValue> ToDictionary() const { return target; }

    // The lists from the dictionary, in its order; called before writing.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : target) {
            keys.push_back(key);
            values.push_back(value);
        }
    }
    // The dictionary from the lists, pair by pair up to the shorter one; called after reading.
    // A key listed twice throws std::invalid_argument.
    void OnAfterDeserialize() {
        target.clear();
        const std::size_t n = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < n; ++i)
            if (!target.emplace(keys[i], values[i]).second)
                throw std::invalid_argument("a key is listed twice in the dictionary's keys");
    }

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("keys", &Serialization::keys),
                               JsonRecord::Field("values", &Serialization::values));
    }

private:
    std::vector<TKey> keys;
    std::vector<TValue> values;
    std::map<TKey, TValue> target;
};
