#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/PrefsData.h"
#include "data/Serialization.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

// A dictionary stored as the JSON of a Serialization<TKey, TValue>. Every operation reads it
// afresh; Add and Remove write it all back, the index set is a Remove then an Add (two writes). A
// read of an empty key stores the default (or an empty dictionary) first. A stored text that does
// not read, or lists a key twice, is logged and reads as the default, not stored over. The pair
// operations are not supported and throw std::logic_error.
template <class TKey, class TValue>
class DictionaryData : public PrefsData {
public:
    using Dictionary = std::map<TKey, TValue>;
    using Pair = std::pair<const TKey, TValue>;

    DictionaryData(std::string key, std::optional<Dictionary> defaultValue)
        : PrefsData(std::move(key)), defaultValue(std::move(defaultValue)) {}

    Dictionary Value() const {
        engine::store::PreferenceStore* store = Store();
        if (!store) return Default();
        std::string text = store->GetString(key());
        if (text.empty()) {
            Write(*store, Default());
            text = store->GetString(key());
        }
        std::string error;
        std::optional<Serialization<TKey, TValue>> read = JsonRecord::Parse<Serialization<TKey, TValue>>(text, error);
        if (read) {
            try {
                read->OnAfterDeserialize();
                return read->ToDictionary();
            } catch (const std::invalid_argument& duplicate) {
                error = duplicate.what();
            }
        }
        engine::core::Log::Error("PrefsData: \"" + key() + "\" holds no dictionary (" + error +
                                 "); its default is used");
        return Default();
    }
    void SetValue(Dictionary value) {
        if (engine::store::PreferenceStore* store = Store()) Write(*store, std::move(value));
    }

    std::size_t Count() const { return Value().size(); }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const auto& entry : Value()) keys.push_back(entry.first);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (const auto& entry : Value()) values.push_back(entry.second);
        return values;
    }
    bool ContainsKey(const TKey& k) const { return Value().contains(k); }
    bool ContainsValue(const TValue& v) const {
        for (const auto& entry : Value())
            if (entry.second == v) return true;
        return false;
    }
    bool TryGetValue(const TKey& k, TValue& value) const {
        const Dictionary dictionary = Value();
        const auto found = dictionary.find(k);
        if (found == dictionary.end()) return false;
        value = found->second;
        return true;
    }
    // A key the dictionary lacks is logged and answers TValue{}.
    TValue Get(const TKey& k) const {
        TValue value{};
        if (!TryGetValue(k, value)) engine::core::Log::Error("PrefsData: \"" + key() + "\" has no such key");
        return value;
    }
    void Set(const TKey& k, TValue value) {
        Remove(k);
        Add(k, std::move(value));
    }
    // A key already present is logged and nothing written.
    bool Add(const TKey& k, TValue value) {
        Dictionary dictionary = Value();
        if (!dictionary.emplace(k, std::move(value)).second) {
            engine::core::Log::Error("PrefsData: \"" + key() + "\" already has the key added");
            return false;
        }
        SetValue(std::move(dictionary));
        return true;
    }
    // Writes the dictionary back whether or not it held the key.
    bool Remove(const TKey& k) {
        Dictionary dictionary = Value();
        const bool removed = dictionary.erase(k) > 0;
        SetValue(std::move(dictionary));
        return removed;
    }
    void Clear() { SetValue({}); }

    bool IsReadOnly() const { throw std::logic_error("DictionaryData::IsReadOnly is not implemented"); }
    void Add(const Pair&) { throw std::logic_error("DictionaryData::Add of a pair is not implemented"); }
    bool Contains(const Pair&) const { throw std::logic_error("DictionaryData::Contains of a pair is not implemented"); }
    void CopyTo(std::vector<Pair>&, std::size_t) const {
        throw std::logic_error("DictionaryData::CopyTo is not implemented");
    }
    bool Remove(const Pair&) { throw std::logic_error("DictionaryData::Remove of a pair is not implemented"); }

    std::string ToString() const override {
        Serialization<TKey, TValue> wrapper(Value());
        wrapper.OnBeforeSerialize();
        return JsonRecord::ToText(wrapper);
    }
    // Stored as it is, as the dictionary's JSON.
    bool ResetValue(std::string_view obj) override {
        if (engine::store::PreferenceStore* store = Store()) store->SetString(key(), obj);
        return true;
    }

    const std::optional<Dictionary> defaultValue;

private:
    Dictionary Default() const { return defaultValue.value_or(Dictionary{}); }
    void Write(engine::store::PreferenceStore& store, Dictionary value) const {
        Serialization<TKey, TValue> wrapper(std::move(value));
        wrapper.OnBeforeSerialize();
        store.SetString(key(), JsonRecord::ToText(wrapper));
    }
};
