#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine::anim {
class Animator;
}  // namespace engine::anim

namespace engine::ugui {
class Canvas;
class Image;
}  // namespace engine::ugui

// A behaviour that caches its lookups of the parts of its own object. Each property returns its
// cache while the cached part lives; otherwise it looks the part up again (a missing part is looked
// up on every read, so one added later is found).
class OptimizedBehaviour : public engine::core::Behaviour {
public:
    engine::core::Transform& Transform();
    // Null when the object's transform is a plain one.
    engine::core::RectTransform* RectTransform();
    engine::anim::Animator* Animator();
    engine::ugui::Image* Image();
    engine::ugui::Canvas* Canvas();

private:
    engine::core::Ref<engine::core::Transform> _transform;
    engine::core::Ref<engine::core::RectTransform> _rectTransform;
    engine::core::Ref<engine::anim::Animator> _animator;
    engine::core::Ref<engine::ugui::Image> _image;
    engine::core::Ref<engine::ugui::Canvas> _canvas;
};
