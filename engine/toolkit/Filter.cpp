/*
 * Gives the polymorphic base its virtual destructor, defined out of line.
 */
#include "engine/toolkit/Filter.h"

namespace engine::toolkit {

Filter::~Filter() = default;

}  // namespace engine::toolkit
