#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// A table's rows by their int id, kept in file order for walks. Find of an id the table lacks logs
// the table and the id and gives null, so a reader never runs on a row that is not there.
template <class T>
class ConfigTable {
public:
    // None, with error set, when two rows share an id.
    static std::optional<ConfigTable> FromRows(std::vector<T> rows, std::string& error) {
        ConfigTable table;
        table.rows = std::move(rows);
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const int id = table.rows[i].id;
            if (!table.index.emplace(id, i).second) {
                error = std::string("Jsons\\") + T::TableName + ": row " + std::to_string(i + 1) + ": id " +
                        std::to_string(id) + " is used twice";
                return std::nullopt;
            }
        }
        return table;
    }

    // The row of the id; null, logged, when the table has none.
    const T* Find(int id) const {
        const auto found = index.find(id);
        if (found == index.end()) {
            engine::core::Log::Error(std::string(T::TableName) + " has no row of id " + std::to_string(id));
            return nullptr;
        }
        return &rows[found->second];
    }
    bool Contains(int id) const { return index.contains(id); }

    std::size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    const std::vector<T>& Rows() const { return rows; }
    auto begin() const { return rows.begin(); }
    auto end() const { return rows.end(); }

private:
    std::vector<T> rows;
    std::unordered_map<int, std::size_t> index;
};
