#pragma once

namespace engine::framework {

// An item of the ReferencePool: Clear resets it when it goes back, so a reused item starts clean
// (or, when Clear is empty, keeps its old values until its user overwrites them).
class IReference {
public:
    virtual ~IReference() = default;
    virtual void Clear() = 0;
};

}  // namespace engine::framework
