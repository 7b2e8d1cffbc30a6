/*
 * Picks the horizontal axis of the shared row-or-column layout by passing false.
 */
#include "engine/ugui/HorizontalLayoutGroup.h"

namespace engine::ugui {

HorizontalLayoutGroup::HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}

HorizontalLayoutGroup::~HorizontalLayoutGroup() = default;

}  // namespace engine::ugui
