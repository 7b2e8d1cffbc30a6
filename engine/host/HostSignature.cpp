/*
 * Matches a call's arguments to a signature by count and exact kind, and writes both sides through
 * the same KindList so that a mismatch message can be compared at a glance.
 */
#include "engine/host/HostSignature.h"

namespace engine::host {

namespace {

template <class Items, class KindOf>
std::string KindList(const Items& items, KindOf kindOf) {
    std::string text = "(";
    bool first = true;
    for (const auto& item : items) {
        if (!first) text += ", ";
        text += HostValue::KindName(kindOf(item));
        first = false;
    }
    return text + ")";
}

}  // namespace

bool HostSignature::Accepts(const std::vector<HostValue>& values) const {
    // Equal counts make the shared index below valid. No kind converts to another: an Int32 is
    // refused where Int64 is expected.
    if (values.size() != arguments.size()) return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i].kind() != arguments[i]) return false;
    return true;
}

std::string HostSignature::Describe() const {
    std::string text = std::string(method) + KindList(arguments, [](HostValue::Kind kind) { return kind; });
    // With arguments Int32 and Text and an Int64 result, a method f reads "f(int, text) -> long";
    // a None result leaves the arrow off.
    if (result != HostValue::Kind::None) text += " -> " + std::string(HostValue::KindName(result));
    return text;
}

std::string HostSignature::DescribeKinds(const std::vector<HostValue>& values) {
    return KindList(values, [](const HostValue& value) { return value.kind(); });
}

}  // namespace engine::host
