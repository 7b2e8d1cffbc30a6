#pragma once

#include <stdexcept>
#include <string>

#include "ui_bindings/FieldGroup.h"

namespace UIBindings {

// A construction hook could not bind a field: the component lacks the index, or the element there is
// of another kind. The toolkit disposes the half-built object and hands this on to whoever asked for it.
class BindError : public std::runtime_error {
public:
    // `found` is the type of the element at the index, or empty when the index is missing.
    BindError(std::string address, FieldGroup group, int index, std::string expected, std::string found);

    const std::string& address() const { return itemAddress; }
    FieldGroup group() const { return fieldGroup; }
    int index() const { return fieldIndex; }
    const std::string& expected() const { return expectedKind; }
    const std::string& found() const { return foundType; }
    bool missing() const { return foundType.empty(); }

private:
    std::string itemAddress;
    FieldGroup fieldGroup;
    int fieldIndex;
    std::string expectedKind;
    std::string foundType;
};

}  // namespace UIBindings
