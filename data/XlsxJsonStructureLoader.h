#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

// Reads a configuration table: the text resource "Jsons\" + name, a JSON object {"data":[rows]}.
// Rows are read with JsonRecord, so a missing member keeps the row's default and an unknown one is
// ignored. A missing resource, text that is not JSON, a "data" that is not a list or a member of
// the wrong kind fails the whole table with an error naming the table, the row and the member.
class XlsxJsonStructureLoader {
public:
    template <class T>
    struct XlsxJsonStructure {
        std::vector<T> data;
        static constexpr auto JsonMembers() {
            return std::make_tuple(JsonRecord::Field("data", &XlsxJsonStructure::data));
        }
    };

    // "Jsons\LevelConfigInfo".
    static std::string ResourceName(std::string_view fileName);

    // The rows of T's own table (T::TableName); none, with error set, when the table fails.
    template <class T>
    static std::optional<std::vector<T>> Load(std::string& error) {
        return Load<T>(T::TableName, error);
    }

    template <class T>
    static std::optional<std::vector<T>> Load(std::string_view fileName, std::string& error) {
        const std::string resource = ResourceName(fileName);
        std::optional<JsonRecord::Json> json = LoadData(resource, error);
        if (!json) return std::nullopt;
        std::vector<T> rows;
        rows.reserve(json->size());
        for (std::size_t i = 0; i < json->size(); ++i) {
            T row{};
            std::string rowError;
            if (!JsonRecord::FromJson((*json)[i], row, rowError)) {
                error = resource + ": row " + std::to_string(i + 1) + ": " + rowError;
                return std::nullopt;
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    // The "data" list of the resource; none, with error set, when it cannot be had.
    static std::optional<JsonRecord::Json> LoadData(const std::string& resource, std::string& error);
};
