#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine::core {

// A weak handle to an Object. It never owns; it reads null once its target is destroyed.
// Dereferencing a null or dead Ref throws, which the frame loop logs like any callback error.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : pointer(target) {
        if (target) token = static_cast<const Object*>(target)->token;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : token(other.token), pointer(other.pointer) {}

    T* Get() const { return token.expired() ? nullptr : pointer; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        token.reset();
        pointer = nullptr;
    }

    // The same target seen as U, or null when it is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    friend class Ref;

    T& Checked() const {
        T* target = Get();
        if (!target) throw std::runtime_error("access to a destroyed or missing object");
        return *target;
    }

    std::weak_ptr<Object::Token> token;
    T* pointer = nullptr;
};

}  // namespace engine::core
