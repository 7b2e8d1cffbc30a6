#include "engine/framework/GameEventArgs.h"

#include <map>

namespace engine::framework {

GameEventArgs::~GameEventArgs() = default;

int GameEventArgs::IdOfType(std::type_index type) {
    // Ids come from the class itself, numbered in order of first use, so no two classes collide.
    static std::map<std::type_index, int> ids;
    return ids.try_emplace(type, static_cast<int>(ids.size()) + 1).first->second;
}

}  // namespace engine::framework
