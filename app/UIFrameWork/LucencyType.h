#pragma once

namespace UIFrameWork {

// The popup backdrop a popup asks for: none, clear, half black, two-thirds black.
enum class LucencyType { Penetrate = 0, Lucency = 1, Translucence = 2, Impenetrable = 3 };

}  // namespace UIFrameWork
