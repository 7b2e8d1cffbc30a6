#include "meta/HomeDecorationManager.h"

// Placing a room's furniture: filled in with the room screens.

void HomeDecorationManager::OnPlace(bool) {}

void HomeDecorationManager::SetOperateLableEnable(bool) {}
