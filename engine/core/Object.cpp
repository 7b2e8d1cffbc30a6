/*
 * Gives each object its id and liveness token, and sorts requests to destroy or keep an object by
 * the target's dynamic type. Destroy hands the target to the running Application for later, while
 * DestroyImmediate acts at once, on the GameObject itself or through the component's owner.
 * DontDestroyOnLoad moves a root object into the persistent scene. Refused requests are logged and
 * change nothing.
 */
#include "engine/core/Object.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine::core {

namespace {

int nextInstanceId = 1;

}  // namespace

Object::Object() : token(std::make_shared<Token>()), instanceId(nextInstanceId++) {}

Object::~Object() = default;

void Object::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    auto* component = dynamic_cast<Component*>(target);
    if (!dynamic_cast<GameObject*>(target) && !component) {
        Log::Error("Destroy: only scene objects and their components can be destroyed");
        return;
    }
    // For a GameObject target, component is null here; dynamic_cast of null gives null, so the
    // object passes this check.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroy: the Transform of '" + component->name() + "' cannot be removed; destroy the object");
        return;
    }
    Application* application = Application::Current();
    if (!application) {
        Log::Error("Destroy: there is no running Application");
        return;
    }
    // A negative or NaN delay fails the comparison and counts as 0.
    application->ScheduleDestroy(*target, delaySeconds > 0 ? delaySeconds : 0);
}

void Object::DestroyImmediate(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        object->DestroyNow();
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        component->gameObject().DestroyComponentNow(*component);
    } else if (target) {
        Log::Error("DestroyImmediate: only scene objects and their components can be destroyed");
    }
}

void Object::DontDestroyOnLoad(Object& target) {
    auto* object = dynamic_cast<GameObject*>(&target);
    if (auto* component = dynamic_cast<Component*>(&target)) object = &component->gameObject();
    if (!object) {
        Log::Error("DontDestroyOnLoad: only scene objects and their components can be kept");
        return;
    }
    if (object->parentObject) {
        Log::Warning("DontDestroyOnLoad: '" + object->name() + "' is not a root object and stays where it is");
        return;
    }
    Application* application = Application::Current();
    if (!application) {
        Log::Error("DontDestroyOnLoad: there is no running Application");
        return;
    }
    Scene& persistent = application->PersistentScene();
    if (&object->scene() == &persistent) return;
    object->Reparent(nullptr, &persistent);
    // The move comes first, so that activation is refreshed with the object already in its new
    // scene.
    object->RefreshActivation();
}

}  // namespace engine::core
