#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The one mapping between the game's records and JSON text, for stored values and table rows.
// A record lists its members in a static JsonMembers(): its properties, then its fields, each in
// declaration order under its own name:
//
//     struct PropData {
//         int id = 0;
//         int count = 0;
//         static constexpr auto JsonMembers() {
//             return std::make_tuple(JsonRecord::Field("id", &PropData::id),
//                                    JsonRecord::Field("count", &PropData::count));
//         }
//     };
//
// A property is listed with its owner type, a getter and a setter (none when it is read-only):
//     JsonRecord::Property<Account>("Level", &Account::Level, &Account::SetLevel)
//
// Writing gives compact text with the members in that order. Reading ignores keys the record does
// not list (and read-only properties), keeps the record's default for keys that are missing or
// null, and refuses a value of the wrong kind (a text for a number, a fraction for a whole number,
// a number out of range) with an error that names where it is, never the value.
// Values: bool, whole numbers, enums (as numbers), float and double, std::string, std::optional,
// std::vector, maps keyed by text or whole numbers (JSON objects), and records.
class JsonRecord {
public:
    using Json = nlohmann::ordered_json;

    template <class Owner, class Value>
    struct FieldSpec {
        std::string_view name;
        Value Owner::*member;
    };

    // A property read through a getter and written through a setter; a null setter makes it
    // read-only: written out, never read back.
    template <class Owner, class Getter, class Setter>
    struct PropertySpec {
        std::string_view name;
        Getter get;
        Setter set;
    };

    template <class Owner, class Value>
    static constexpr FieldSpec<Owner, Value> Field(std::string_view name, Value Owner::*member) {
        return {name, member};
    }
    template <class Owner, class Getter, class Setter>
    static constexpr PropertySpec<Owner, Getter, Setter> Property(std::string_view name, Getter get, Setter set) {
        return {name, get, set};
    }
    template <class Owner, class Getter>
    static constexpr PropertySpec<Owner, Getter, std::nullptr_t> Property(std::string_view name, Getter get) {
        return {name, get, nullptr};
    }

    template <class T>
    static Json ToJson(const T& value) {
        return Write(value);
    }
    static std::string Dump(const Json& json);
    template <class T>
    static std::string ToText(const T& value) {
        return Dump(ToJson(value));
    }

    // Reads json into value, over the defaults value already holds. False, with error set and
    // value left partly read, when it does not fit.
    template <class T>
    static bool FromJson(const Json& json, T& value, std::string& error) {
        try {
            Read(json, value, "");
            return true;
        } catch (const Mismatch& mismatch) {
            error = mismatch.what();
            return false;
        }
    }

    // A new T from text; none, with error set, for text that is not JSON or does not fit T.
    template <class T>
    static std::optional<T> Parse(std::string_view text, std::string& error) {
        std::optional<Json> json = ParseText(text, error);
        if (!json) return std::nullopt;
        T value{};
        if (!FromJson(*json, value, error)) return std::nullopt;
        return value;
    }

    // JSON text to a tree; none, with error set (the place, not the text), when it is not JSON.
    static std::optional<Json> ParseText(std::string_view text, std::string& error);

private:
    class Mismatch : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    template <class T>
    struct IsOptional : std::false_type {};
    template <class U>
    struct IsOptional<std::optional<U>> : std::true_type {};
    template <class T>
    struct IsVector : std::false_type {};
    template <class U, class A>
    struct IsVector<std::vector<U, A>> : std::true_type {};
    template <class T>
    struct IsMap : std::false_type {};
    template <class K, class V, class C, class A>
    struct IsMap<std::map<K, V, C, A>> : std::true_type {};
    template <class K, class V, class H, class E, class A>
    struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
    template <class T>
    static constexpr bool IsRecord = requires {
        T::JsonMembers();
    };
    template <class>
    static constexpr bool Unsupported = false;

    static Json WriteFloat(double value, bool single);
    [[noreturn]] static void Fail(const std::string& path, std::string_view expected);
    static std::string Join(const std::string& path, std::string_view name);

    template <class T>
    static Json Write(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_integral_v<T>) {
            return value;
        } else if constexpr (std::is_floating_point_v<T>) {
            return WriteFloat(static_cast<double>(value), std::is_same_v<T, float>);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (IsOptional<T>::value) {
            return value ? Write(*value) : Json(nullptr);
        } else if constexpr (IsVector<T>::value) {
            Json array = Json::array();
            for (const typename T::value_type& item : value) array.push_back(Write<typename T::value_type>(item));
            return array;
        } else if constexpr (IsMap<T>::value) {
            Json object = Json::object();
            for (const auto& [key, item] : value) object[KeyText(key)] = Write(item);
            return object;
        } else if constexpr (IsRecord<T>) {
            Json object = Json::object();
            std::apply([&](const auto&... member) { (WriteMember(object, value, member), ...); }, T::JsonMembers());
            return object;
        } else {
            static_assert(Unsupported<T>, "JsonRecord cannot write this type");
        }
    }

    template <class Owner, class Value>
    static void WriteMember(Json& object, const Owner& owner, const FieldSpec<Owner, Value>& field) {
        object[std::string(field.name)] = Write(owner.*field.member);
    }
    template <class Owner, class Getter, class Setter>
    static void WriteMember(Json& object, const Owner& owner, const PropertySpec<Owner, Getter, Setter>& property) {
        object[std::string(property.name)] = Write(std::invoke(property.get, owner));
    }

    template <class K>
    static std::string KeyText(const K& key) {
        if constexpr (std::is_integral_v<K>) {
            return std::to_string(key);
        } else {
            return std::string(key);
        }
    }

    template <class T>
    static void Read(const Json& json, T& value, const std::string& path) {
        // Null reads like a missing key, except that it empties an optional.
        if (json.is_null()) {
            if constexpr (IsOptional<T>::value) value.reset();
            return;
        }
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) Fail(path, "true or false");
            value = json.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> number{};
            Read(json, number, path);
            value = static_cast<T>(number);
        } else if constexpr (std::is_integral_v<T>) {
            value = ReadWhole<T>(json, path);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!json.is_number()) Fail(path, "a number");
            value = static_cast<T>(json.get<double>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) Fail(path, "a text");
            value = json.get<std::string>();
        } else if constexpr (IsOptional<T>::value) {
            typename T::value_type inner{};
            Read(json, inner, path);
            value = std::move(inner);
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) Fail(path, "a list");
            T items;
            items.reserve(json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                typename T::value_type item{};
                Read(json[i], item, path + "[" + std::to_string(i) + "]");
                items.push_back(std::move(item));
            }
            value = std::move(items);
        } else if constexpr (IsMap<T>::value) {
            if (!json.is_object()) Fail(path, "an object");
            T items;
            for (const auto& [key, item] : json.items()) {
                const std::string where = Join(path, key);
                typename T::mapped_type mapped{};
                Read(item, mapped, where);
                items.insert_or_assign(ReadKey<typename T::key_type>(key, where), std::move(mapped));
            }
            value = std::move(items);
        } else if constexpr (IsRecord<T>) {
            if (!json.is_object()) Fail(path, "an object");
            std::apply([&](const auto&... member) { (ReadMember(json, value, member, path), ...); }, T::JsonMembers());
        } else {
            static_assert(Unsupported<T>, "JsonRecord cannot read this type");
        }
    }

    template <class T>
    static T ReadWhole(const Json& json, const std::string& path) {
        if (json.is_number_unsigned()) {
            const auto number = json.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) Fail(path, "a smaller number");
            return static_cast<T>(number);
        }
        if (json.is_number_integer()) {
            const auto number = json.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (number < 0) Fail(path, "a number of 0 or more");
                if (static_cast<std::uint64_t>(number) > std::numeric_limits<T>::max()) Fail(path, "a smaller number");
            } else {
                if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
                    Fail(path, "a number in range");
            }
            return static_cast<T>(number);
        }
        if (json.is_number_float()) {
            // A whole number written with a fraction part (3.0) still reads.
            const double number = json.get<double>();
            if (std::trunc(number) != number || !(number >= -9.2e18 && number <= 9.2e18)) Fail(path, "a whole number");
            return ReadWhole<T>(Json(static_cast<std::int64_t>(number)), path);
        }
        Fail(path, "a whole number");
    }

    template <class K>
    static K ReadKey(const std::string& key, const std::string& path) {
        if constexpr (std::is_integral_v<K>) {
            K number{};
            const auto [end, status] = std::from_chars(key.data(), key.data() + key.size(), number);
            if (status != std::errc() || end != key.data() + key.size()) Fail(path, "a whole-number key");
            return number;
        } else {
            return K(key);
        }
    }

    template <class Owner, class Value>
    static void ReadMember(const Json& object, Owner& owner, const FieldSpec<Owner, Value>& field,
                           const std::string& path) {
        const auto found = object.find(field.name);
        if (found == object.end()) return;
        Read(*found, owner.*field.member, Join(path, field.name));
    }
    template <class Owner, class Getter, class Setter>
    static void ReadMember(const Json& object, Owner& owner, const PropertySpec<Owner, Getter, Setter>& property,
                           const std::string& path) {
        if constexpr (!std::is_same_v<Setter, std::nullptr_t>) {
            const auto found = object.find(property.name);
            if (found == object.end()) return;
            std::decay_t<std::invoke_result_t<Getter, const Owner&>> value = std::invoke(property.get, owner);
            Read(*found, value, Join(path, property.name));
            std::invoke(property.set, owner, std::move(value));
        }
    }
};
