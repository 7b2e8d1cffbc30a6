#pragma once

namespace UIFrameWork {

// What opening a window does to the other shown windows.
enum class DisplayType { Cover = 0, FreezePopup = 1, FreezeAll = 2, HidePopup = 3, HideAll = 4 };

}  // namespace UIFrameWork
