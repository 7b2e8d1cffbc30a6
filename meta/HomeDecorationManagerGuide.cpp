#include "meta/HomeDecorationManager.h"

// The decoration guide: filled in with the guide screen.

bool HomeDecorationManager::CheckForGuide() const { return false; }

void HomeDecorationManager::StartGuide(bool) {}
