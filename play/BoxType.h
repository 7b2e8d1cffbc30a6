#pragma once

// The two kinds of box the level-won window queues.
enum class BoxType { Level = 0, Journey = 1 };
