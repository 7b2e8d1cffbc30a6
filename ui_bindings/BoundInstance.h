#pragma once

#include <memory>
#include <string_view>

#include "engine/toolkit/Element.h"
#include "engine/toolkit/Package.h"

namespace UIBindings {

// The body of every generated CreateInstance.
class BoundInstance {
public:
    // Null while the package is not added or lacks the item. A CastError when the item was built as
    // another class (its package's binder has not run); the object built is disposed first.
    template <class T>
    static std::unique_ptr<T> Create(std::string_view package, std::string_view item) {
        std::unique_ptr<engine::toolkit::Element> made = engine::toolkit::Package::CreateObject(package, item);
        if (!made) return nullptr;
        T* typed = nullptr;
        try {
            typed = &made->As<T>();
        } catch (...) {
            made->Dispose();
            throw;
        }
        made.release();
        return std::unique_ptr<T>(typed);
    }
};

}  // namespace UIBindings
