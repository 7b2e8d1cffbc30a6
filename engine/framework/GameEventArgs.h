#pragma once

#include <typeindex>

#include "engine/framework/IReference.h"

namespace engine::framework {

// Base of the arguments carried by the EventComponent; each class has one event id, and its
// objects come from and go back to the ReferencePool.
class GameEventArgs : public IReference {
public:
    ~GameEventArgs() override;

    virtual int Id() const = 0;

    // A per-class id: distinct for every class, the same for the whole run (never stored).
    template <class T>
    static int EventIdOf() {
        static const int id = IdOfType(typeid(T));
        return id;
    }

private:
    static int IdOfType(std::type_index type);
};

}  // namespace engine::framework
