/*
 * Gives typed access to the object's parts, each looked up on first use and then served from a
 * weak reference through Cached.
 */
#include "app/OptimizedBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/ugui/Canvas.h"
#include "engine/ugui/Image.h"

namespace {

// The cached part while it lives, else a fresh lookup stored for the next read.
template <class T, class Lookup>
T* Cached(engine::core::Ref<T>& cache, Lookup&& lookup) {
    if (T* live = cache.Get()) return live;
    // A missing part is not remembered as missing: the lookup repeats on each call, so a component
    // added later is still found.
    cache = lookup();
    return cache.Get();
}

}  // namespace

engine::core::Transform& OptimizedBehaviour::Transform() {
    return *Cached(_transform, [this] { return &transform(); });
}

engine::core::RectTransform* OptimizedBehaviour::RectTransform() {
    // Null when the object has a plain transform instead of a rectangular one.
    return Cached(_rectTransform, [this] { return dynamic_cast<engine::core::RectTransform*>(&transform()); });
}

engine::anim::Animator* OptimizedBehaviour::Animator() {
    return Cached(_animator, [this] { return GetComponent<engine::anim::Animator>(); });
}

engine::ugui::Image* OptimizedBehaviour::Image() {
    return Cached(_image, [this] { return GetComponent<engine::ugui::Image>(); });
}

engine::ugui::Canvas* OptimizedBehaviour::Canvas() {
    return Cached(_canvas, [this] { return GetComponent<engine::ugui::Canvas>(); });
}
