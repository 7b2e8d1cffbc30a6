/*
 * Selects the vertical direction of the shared base through its constructor argument.
 */
#include "engine/ugui/VerticalLayoutGroup.h"

namespace engine::ugui {

VerticalLayoutGroup::VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}

VerticalLayoutGroup::~VerticalLayoutGroup() = default;

}  // namespace engine::ugui
