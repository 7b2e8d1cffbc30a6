#pragma once

// The value type of a setting key.
enum class PlayerSettingValueEnum { None = 0, String = 1, Int = 2, Long = 3, Float = 4, Bool = 5 };
