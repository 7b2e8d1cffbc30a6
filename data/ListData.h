#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/PrefsData.h"
#include "data/Serialization.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

// A list stored as the JSON of a Serialization<T>. Every operation reads the list afresh; Add,
// Remove and the index set write the whole list back. A read of an empty key stores the default
// (or an empty list) first. A stored text that does not read is logged and reads as the default,
// not stored over.
template <class T>
class ListData : public PrefsData {
public:
    ListData(std::string key, std::optional<std::vector<T>> defaultValue)
        : PrefsData(std::move(key)), defaultValue(std::move(defaultValue)) {}

    std::vector<T> Value() const {
        engine::store::PreferenceStore* store = Store();
        if (!store) return Default();
        std::string text = store->GetString(key());
        if (text.empty()) {
            Write(*store, Default());
            text = store->GetString(key());
        }
        std::string error;
        const std::optional<Serialization<T>> read = JsonRecord::Parse<Serialization<T>>(text, error);
        if (!read) {
            engine::core::Log::Error("PrefsData: \"" + key() + "\" holds no list (" + error + "); its default is used");
            return Default();
        }
        return read->ToList();
    }
    void SetValue(std::vector<T> value) {
        if (engine::store::PreferenceStore* store = Store()) Write(*store, std::move(value));
    }

    std::size_t Count() const { return Value().size(); }
    bool Contains(const T& item) const {
        const std::vector<T> list = Value();
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    void Add(T item) {
        std::vector<T> list = Value();
        list.push_back(std::move(item));
        SetValue(std::move(list));
    }
    // The first equal element; false when there is none (nothing written then).
    bool Remove(const T& item) {
        std::vector<T> list = Value();
        const auto found = std::find(list.begin(), list.end(), item);
        if (found == list.end()) return false;
        list.erase(found);
        SetValue(std::move(list));
        return true;
    }
    // An index out of range is logged and answers T{} (Set writes nothing then).
    T Get(std::size_t index) const {
        const std::vector<T> list = Value();
        if (index < list.size()) return list[index];
        ReportIndex(index, list.size());
        return T{};
    }
    void Set(std::size_t index, T item) {
        std::vector<T> list = Value();
        if (index >= list.size()) {
            ReportIndex(index, list.size());
            return;
        }
        list[index] = std::move(item);
        SetValue(std::move(list));
    }
    void Clear() { SetValue({}); }

    std::string ToString() const override { return JsonRecord::ToText(Serialization<T>(Value())); }
    // Stored as it is, as the list's JSON.
    bool ResetValue(std::string_view obj) override {
        if (engine::store::PreferenceStore* store = Store()) store->SetString(key(), obj);
        return true;
    }

    const std::optional<std::vector<T>> defaultValue;

private:
    std::vector<T> Default() const { return defaultValue.value_or(std::vector<T>{}); }
    void Write(engine::store::PreferenceStore& store, std::vector<T> value) const {
        store.SetString(key(), JsonRecord::ToText(Serialization<T>(std::move(value))));
    }
    void ReportIndex(std::size_t index, std::size_t size) const {
        engine::core::Log::Error("PrefsData: index " + std::to_string(index) + " is beyond the " +
                                 std::to_string(size) + " elements of \"" + key() + "\"");
    }
};
