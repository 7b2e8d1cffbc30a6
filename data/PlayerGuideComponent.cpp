/*
 * Gives the component its constructor and destructor, both defaulted out of line.
 */
#include "data/PlayerGuideComponent.h"

PlayerGuideComponent::PlayerGuideComponent() = default;
PlayerGuideComponent::~PlayerGuideComponent() = default;
