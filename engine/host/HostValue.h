#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::host {

// One typed value crossing the host bridge: an argument of a call or its answer. The host sees
// 32-bit and 64-bit integers apart, so they are kept apart here too.
class HostValue {
public:
    enum class Kind { None, Bool, Int32, Int64, Text, Int64List };

    HostValue() = default;
    HostValue(bool value) : value(value) {}
    HostValue(std::int32_t value) : value(value) {}
    HostValue(std::int64_t value) : value(value) {}
    HostValue(std::string text) : value(std::move(text)) {}
    HostValue(std::string_view text) : value(std::string(text)) {}
    HostValue(const char* text) : value(std::string(text ? text : "")) {}
    HostValue(std::vector<std::int64_t> list) : value(std::move(list)) {}

    Kind kind() const { return static_cast<Kind>(value.index()); }

    // Each gives the value of its kind, or the neutral value (false, 0, empty) for another kind.
    bool AsBool() const;
    std::int32_t AsInt32() const;
    std::int64_t AsInt64() const;
    const std::string& AsText() const;
    const std::vector<std::int64_t>& AsInt64List() const;

    // false, 0, the empty text, the empty list, or none: what a call answers when it cannot be made.
    static HostValue Neutral(Kind kind);
    static std::string_view KindName(Kind kind);
    // The value as a test reads it: true, 7, 7L, "text", [0, 80], none.
    std::string Describe() const;

    bool operator==(const HostValue&) const = default;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, std::vector<std::int64_t>> value;
};

std::ostream& operator<<(std::ostream& out, const HostValue& value);

}  // namespace engine::host
