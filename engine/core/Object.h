#pragma once

#include <memory>

namespace engine::core {

template <class T>
class Ref;

// Base of everything a Ref can point at. Each object carries a liveness token; a Ref watches the
// token, so it reads null as soon as the object is gone.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceId() const { return instanceId; }

    // Destroys a GameObject or a Component at the end of the frame, or once delaySeconds of scaled
    // time have passed. Null is ignored; anything else is refused with an error.
    static void Destroy(Object* target, float delaySeconds = 0);
    static void Destroy(Object& target, float delaySeconds = 0) { Destroy(&target, delaySeconds); }
    template <class T>
    static void Destroy(const Ref<T>& target, float delaySeconds = 0) {
        Destroy(static_cast<Object*>(target.Get()), delaySeconds);
    }

    // Destroys at once, callbacks included. For tools and tests; game code uses Destroy.
    static void DestroyImmediate(Object* target);
    static void DestroyImmediate(Object& target) { DestroyImmediate(&target); }

    // Moves a root GameObject (or the object of a component) to the scene that survives scene unloads.
    static void DontDestroyOnLoad(Object& target);

protected:
    // Makes every Ref to this object read null from now on; destruction follows.
    void Invalidate() { token.reset(); }

private:
    template <class T>
    friend class Ref;
    struct Token {};

    std::shared_ptr<Token> token;
    int instanceId;
};

}  // namespace engine::core
