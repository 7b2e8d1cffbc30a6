#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The parameters of an analytics event: whole numbers and texts by name, written as one JSON object
// in the order they were added ({"placement":"dailyBtn","level":14}). A name added again keeps its
// place and takes the new value.
class EventParams {
public:
    using Value = std::variant<std::int64_t, std::string>;

    EventParams() = default;
    EventParams(std::initializer_list<std::pair<std::string, Value>> entries);

    EventParams& Add(std::string name, Value value);

    std::string ToJson() const;

private:
    std::vector<std::pair<std::string, Value>> entries;
};
