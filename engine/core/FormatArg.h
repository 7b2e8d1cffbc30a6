#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::core {

// One argument of a composite format: a whole number, a float or double, a text or a bool. It
// keeps its own copy of a text, so a list of arguments may outlive the strings it was made from.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Text, Bool };

    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, char>)
    FormatArg(I value) {
        if constexpr (std::is_signed_v<I>) {
            kind = Kind::Signed;
            signedValue = value;
        } else {
            kind = Kind::Unsigned;
            unsignedValue = value;
        }
    }
    FormatArg(float value) : kind(Kind::Float), doubleValue(value) {}
    FormatArg(double value) : kind(Kind::Double), doubleValue(value) {}
    FormatArg(bool value) : kind(Kind::Bool), boolValue(value) {}
    FormatArg(char value) : kind(Kind::Text), text(1, value) {}
    FormatArg(std::string_view value) : kind(Kind::Text), text(value) {}
    FormatArg(const std::string& value) : kind(Kind::Text), text(value) {}
    FormatArg(const char* value) : kind(Kind::Text), text(value ? value : "") {}

    Kind GetKind() const { return kind; }
    std::int64_t Signed() const { return signedValue; }
    std::uint64_t Unsigned() const { return unsignedValue; }
    double Floating() const { return doubleValue; }
    bool Boolean() const { return boolValue; }
    const std::string& Text() const { return text; }

private:
    Kind kind;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    double doubleValue = 0;
    bool boolValue = false;
    std::string text;
};

}  // namespace engine::core
