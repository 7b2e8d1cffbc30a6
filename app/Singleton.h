#pragma once

#include <memory>

// The one instance of a plain class T, made with its constructor without arguments on first use
// and kept for the rest of the run.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }

private:
    static inline std::unique_ptr<T> _instance;
};
