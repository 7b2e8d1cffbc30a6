#pragma once

#include <string>
#include <vector>

struct LevelInfo;

// Deals tile kinds onto a stage read from its file: designer groups take the first kinds of the
// list, largest group first, each on a spawn entry at least its size drawn at random; the spawn
// entries left and the groups' surplus triples feed a shuffled pool that the free tiles (id 0) take
// from. Draws come from the engine's random source.
class CellIdAllotment {
public:
    // Rewrites the ids of every plain and stacked tile with kinds of `kinds`. False, with error set
    // and the stage untouched, when the list runs short, a group finds no spawn entry or the pool
    // cannot cover the free tiles.
    static bool Allot(LevelInfo& level, std::vector<int> kinds, std::string& error);
};
