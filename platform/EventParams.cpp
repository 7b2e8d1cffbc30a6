/*
 * Holds event parameters in a vector, so their order survives, and builds the JSON text only when
 * asked. The list constructor goes through Add, so a name repeated in the list follows the same
 * rule as a later call.
 */
#include "platform/EventParams.h"

#include <algorithm>
#include <nlohmann/json.hpp>

EventParams::EventParams(std::initializer_list<std::pair<std::string, Value>> list) {
    for (const auto& [name, value] : list) Add(name, value);
}

EventParams& EventParams::Add(std::string name, Value value) {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&name](const auto& entry) { return entry.first == name; });
    if (found != entries.end()) found->second = std::move(value);
    else entries.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string EventParams::ToJson() const {
    // ordered_json writes names in insertion order; the plain json type would sort them.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : entries)
        std::visit([&object, &name = name](const auto& held) { object[name] = held; }, value);
    // Texts come from the game and the host; a broken UTF-8 sequence must not stop an event.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
