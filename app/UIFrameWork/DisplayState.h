/*
 * Window lifecycle stages; Showing and Hiding last until their transition completes.
 */
#pragma once

namespace UIFrameWork {

enum class DisplayState { Null = 0, Showing = 1, Show = 2, Hiding = 3, Hide = 4, Freeze = 5 };

}  // namespace UIFrameWork
