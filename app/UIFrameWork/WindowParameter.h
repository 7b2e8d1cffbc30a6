#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace UIFrameWork {

// Asking a WindowParameter for a type its content does not hold.
class WindowParameterTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A value handed to a window with its show: a label and one boxed value of any type (text is held as
// std::string, so a literal is boxed as one).
class WindowParameter {
public:
    static constexpr const char* DefaultName = "defaultWindowParameter";

    WindowParameter(std::string name, std::any content);
    explicit WindowParameter(std::any content);
    explicit WindowParameter(const char* text) : WindowParameter(std::string(text)) {}

    std::string name;
    std::any content;

    // Arithmetic and enumeration types come back as T and must be held as exactly T. Any other type
    // comes back as an optional copy: empty when no content is held. A content of another type throws
    // WindowParameterTypeError naming both types.
    template <class T>
    auto GetContent() const {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            if (const T* held = std::any_cast<T>(&content)) return *held;
            throw Mismatch(typeid(T));
        } else {
            if (!content.has_value()) return std::optional<T>{};
            if (const T* held = std::any_cast<T>(&content)) return std::optional<T>{*held};
            throw Mismatch(typeid(T));
        }
    }

    std::uint8_t ByteValue() const { return GetContent<std::uint8_t>(); }
    bool BoolValue() const { return GetContent<bool>(); }
    std::int32_t IntValue() const { return GetContent<std::int32_t>(); }
    float FloatValue() const { return GetContent<float>(); }
    std::int64_t LongValue() const { return GetContent<std::int64_t>(); }
    std::optional<std::string> StringValue() const { return GetContent<std::string>(); }

private:
    WindowParameterTypeError Mismatch(const std::type_info& wanted) const;
};

}  // namespace UIFrameWork
