#pragma once

namespace UIFrameWork {

// The layer a window lives on.
enum class WindowType { Normal = 0, Popup = 1, Top = 2 };

}  // namespace UIFrameWork
