#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/host/HostValue.h"

namespace engine::host {

// One method of the host activity: its name, the kinds of its arguments in order, and the kind of
// its answer (None when it answers nothing).
struct HostSignature {
    std::string_view method;
    std::vector<HostValue::Kind> arguments;
    HostValue::Kind result = HostValue::Kind::None;

    bool Accepts(const std::vector<HostValue>& values) const;
    // "addNotification(int, text, ...) -> int"
    std::string Describe() const;
    // The kinds of the given values, the way Describe writes them: "(text, int)".
    static std::string DescribeKinds(const std::vector<HostValue>& values);
};

}  // namespace engine::host
