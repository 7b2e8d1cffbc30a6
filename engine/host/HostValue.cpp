/*
 * Reads, names and prints the one value a HostValue holds. The kind is not stored apart: it is the
 * index of the variant's active alternative, so Kind and the variant's type list must keep the
 * same order. The readers never convert and never throw, which means a neutral result can stand
 * for a real zero or for another kind; kind() tells the two apart.
 */
#include "engine/host/HostValue.h"

#include <ostream>

namespace engine::host {

namespace {

// AsText and AsInt64List return references, so their fallbacks need objects that outlive the call.
const std::string emptyText;
const std::vector<std::int64_t> emptyList;

}  // namespace

bool HostValue::AsBool() const {
    const bool* held = std::get_if<bool>(&value);
    return held && *held;
}

std::int32_t HostValue::AsInt32() const {
    // get_if gives null unless exactly this type is held, so an Int64 of 7 reads as 0 here, not as
    // 7.
    const std::int32_t* held = std::get_if<std::int32_t>(&value);
    return held ? *held : 0;
}

std::int64_t HostValue::AsInt64() const {
    const std::int64_t* held = std::get_if<std::int64_t>(&value);
    return held ? *held : 0;
}

const std::string& HostValue::AsText() const {
    const std::string* held = std::get_if<std::string>(&value);
    return held ? *held : emptyText;
}

const std::vector<std::int64_t>& HostValue::AsInt64List() const {
    const auto* held = std::get_if<std::vector<std::int64_t>>(&value);
    return held ? *held : emptyList;
}

// The type handed to each constructor decides the kind of the result, which is why the zeros are
// spelled with their width. A Kind outside the cases ends as None.
HostValue HostValue::Neutral(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return HostValue(false);
        case Kind::Int32:
            return HostValue(std::int32_t{0});
        case Kind::Int64:
            return HostValue(std::int64_t{0});
        case Kind::Text:
            return HostValue(std::string());
        case Kind::Int64List:
            return HostValue(std::vector<std::int64_t>());
        case Kind::None:
            break;
    }
    return HostValue();
}

std::string_view HostValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return "bool";
        case Kind::Int32:
            return "int";
        case Kind::Int64:
            return "long";
        case Kind::Text:
            return "text";
        case Kind::Int64List:
            return "long[]";
        case Kind::None:
            break;
    }
    return "none";
}

std::string HostValue::Describe() const {
    switch (kind()) {
        case Kind::Bool:
            return AsBool() ? "true" : "false";
        case Kind::Int32:
            return std::to_string(AsInt32());
        case Kind::Int64:
            // The suffix keeps the widths apart in printed output: 7 is an Int32, 7L an Int64.
            return std::to_string(AsInt64()) + "L";
        case Kind::Text:
            return "\"" + AsText() + "\"";
        case Kind::Int64List: {
            std::string text = "[";
            for (std::size_t i = 0; i < AsInt64List().size(); ++i) {
                // The separator goes before each element but the first, so an empty list prints as
                // [].
                if (i > 0) text += ", ";
                text += std::to_string(AsInt64List()[i]);
            }
            return text + "]";
        }
        case Kind::None:
            break;
    }
    return "none";
}

std::ostream& operator<<(std::ostream& out, const HostValue& value) { return out << value.Describe(); }

}  // namespace engine::host
