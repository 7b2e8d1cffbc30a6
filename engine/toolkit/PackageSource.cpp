/*
 * Defines the virtual destructor through which derived sources are destroyed.
 */
#include "engine/toolkit/PackageSource.h"

namespace engine::toolkit {

PackageSource::~PackageSource() = default;

}  // namespace engine::toolkit
