#pragma once

#include "engine/toolkit/Element.h"

namespace engine::toolkit {

// A named set of siblings: children name it as their group, and hiding it hides them all. It draws
// nothing and is never hit itself.
class Group final : public Element {
protected:
    Element* HitTestLocal(core::Vector2) override { return nullptr; }
};

}  // namespace engine::toolkit
