/*
 * Composes the text of a failed field binding and keeps its parts, so a caller can print the error
 * or inspect it.
 */
#include "ui_bindings/BindError.h"

#include <utility>

namespace UIBindings {

namespace {

std::string Message(const std::string& address, FieldGroup group, int index, const std::string& expected,
                    const std::string& found) {
    std::string message = "bind \"" + address + "\": " + std::string(GroupName(group)) + " " + std::to_string(index) +
                          " should be " + expected;
    return message + (found.empty() ? ", but the component has no such index" : ", but it is " + found);
}

}  // namespace

// The base class is initialised first, so Message reads the strings before the members below move
// them away.
BindError::BindError(std::string address, FieldGroup group, int index, std::string expected, std::string found)
    : std::runtime_error(Message(address, group, index, expected, found)),
      itemAddress(std::move(address)),
      fieldGroup(group),
      fieldIndex(index),
      expectedKind(std::move(expected)),
      foundType(std::move(found)) {}

}  // namespace UIBindings
