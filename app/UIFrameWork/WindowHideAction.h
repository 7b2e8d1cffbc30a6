#pragma once

#include <functional>
#include <optional>

#include "app/UIFrameWork/WindowParameter.h"

namespace UIFrameWork {

// Run when a window shown with it is hidden with its action; it gets the window's hide parameter.
using WindowHideAction = std::function<void(const std::optional<WindowParameter>& windowParameter)>;

}  // namespace UIFrameWork
