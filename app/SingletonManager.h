#pragma once

#include "app/Extensions.h"
#include "app/SingletonBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// A SingletonBehaviour that moves itself under the shared root object tagged "GameController",
// made (and kept across scene loads) when there is none.
template <class T>
class SingletonManager : public SingletonBehaviour<T> {
protected:
    void Init() override {
        SingletonBehaviour<T>::Init();
        engine::core::GameObject* root = engine::core::GameObject::FindWithTag("GameController");
        if (!root) {
            root = &engine::core::GameObject::Create("GameController");
            root->SetTag("GameController");
            engine::core::Object::DontDestroyOnLoad(*root);
        }
        Extensions::ResetParent(this->transform(), &root->transform(), true);
    }
};
