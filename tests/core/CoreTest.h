#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::core::test {

// A fresh application per test, a journal the test's behaviours write to, and the captured log.
// The application goes first, so its teardown still writes to both.
class CoreTest : public ::testing::Test {
public:
    // Marks the frame in the journal, then runs it.
    void Step() {
        journal.push_back("frame");
        app.Step();
    }

    GameObject& Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject& object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        object.SetActive(active);
        return object;
    }

    std::vector<std::string> journal;
    LogCapture logs;
    Application app;
};

}  // namespace engine::core::test
